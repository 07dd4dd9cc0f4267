-- The events in SQLite, as `spellstride analytics report` loads them: one row per event id,
-- so an event that arrives twice (a retried send, a file given twice) counts once.
CREATE TABLE IF NOT EXISTS events (
  eventId   TEXT    NOT NULL PRIMARY KEY,
  installId TEXT    NOT NULL,
  sessionId TEXT    NOT NULL,
  version   TEXT    NOT NULL,
  platform  TEXT    NOT NULL,
  mission   INTEGER NOT NULL,
  map       TEXT    NOT NULL,
  kind      TEXT    NOT NULL,
  time      TEXT    NOT NULL,
  seq       INTEGER NOT NULL,
  dropped   INTEGER NOT NULL DEFAULT 0
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS events_by_install ON events (installId, seq);
