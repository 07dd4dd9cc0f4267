-- The events on a cluster named "spellstride" in every server's <remote_servers>. On every
-- server, first clickhouse.sql, then this file: the table becomes the shard's part,
-- events_local, and events becomes the Distributed table the game inserts into and the report
-- reads. The event id picks the shard, so the copies of one event meet on one shard and merge.
RENAME TABLE events TO events_local;

CREATE TABLE events AS events_local
ENGINE = Distributed(spellstride, '', events_local, cityHash64(eventId))
