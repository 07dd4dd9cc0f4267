-- The events on a cluster named "spellstride" in every server's <remote_servers>. Run both
-- statements on every server. Each shard keeps its part in events_local; events is the
-- Distributed table the game inserts into and the report reads. The event id picks the
-- shard, so the copies of one event meet on one shard and merge there.
CREATE TABLE IF NOT EXISTS events_local (
  eventId   String,
  installId String,
  sessionId String,
  version   String,
  platform  String,
  mission   Int32,
  map       String,
  kind      String,
  time      DateTime('UTC'),
  seq       UInt64,
  dropped   UInt64 DEFAULT 0
) ENGINE = ReplacingMergeTree()
PARTITION BY toYYYYMM(time)
ORDER BY eventId;

CREATE TABLE IF NOT EXISTS events AS events_local
ENGINE = Distributed(spellstride, '', events_local, cityHash64(eventId))
