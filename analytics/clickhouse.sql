-- The events on one ClickHouse server (18.16 or later). The game's endpoint inserts into it
-- with `INSERT INTO events FORMAT JSONEachRow`; the report reads it. Copies of an event (a
-- retried send) share its id: merges keep one, and the report counts each id once anyway.
CREATE TABLE IF NOT EXISTS events (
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
ORDER BY eventId
