// The funnel's SQL in SQLite's dialect; its twin for ClickHouse is analytics_clickhouse.cpp.
#include "app/analytics_sqlite.h"

#include <sqlite3.h>

#include <functional>
#include <stdexcept>

#include "app/analytics_schema.h"

namespace {

// Loads events into an in-memory SQLite table and computes the per-level funnel from it with a few
// queries. Each add runs one prepared insert inside a transaction that the first add opens; funnel
// commits it and then fills a single Funnel, query by query, keyed by mission. This condition
// picks the events that count as play, so that rows of other kinds, such as 'dropped', stay out of
// the level, install and event counts. SQLite failures in set-up, loading and queries surface as
// std::runtime_error.
constexpr const char* kPlay = "kind IN ('started', 'complete', 'failed')";

std::string text(sqlite3_stmt* row, int column) {
  const unsigned char* value = sqlite3_column_text(row, column);
  // A NULL column comes back as a null pointer and becomes an empty string. The text is copied
  // because SQLite's pointer is good only until the statement steps on or is finalized.
  return value ? reinterpret_cast<const char*>(value) : "";
}

}  // namespace

SqliteEvents::SqliteEvents() {
  if (sqlite3_open(":memory:", &db_) != SQLITE_OK) throw std::runtime_error("SQLite: cannot open a database in memory");
  exec(kAnalyticsSqliteSchema);
  // The table must exist before this is prepared, so the schema runs first. The statement is kept
  // and reused for each add.
  if (sqlite3_prepare_v2(db_,
                         "INSERT OR IGNORE INTO events (eventId, installId, sessionId, version, platform, mission, "
                         "map, kind, time, seq, dropped) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         -1, &insert_, nullptr) != SQLITE_OK)
    throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db_));
}

SqliteEvents::~SqliteEvents() {
  // The statement goes before the connection: sqlite3_close refuses to close while a prepared
  // statement is still open.
  sqlite3_finalize(insert_);
  sqlite3_close(db_);
}

void SqliteEvents::exec(const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    // The message belongs to SQLite, so it is copied before being freed and the copy goes into the
    // exception.
    const std::string why = message ? message : "unknown error";
    sqlite3_free(message);
    throw std::runtime_error("SQLite: " + why);
  }
}

void SqliteEvents::commit() {
  if (!inTransaction_) return;
  exec("COMMIT");
  // Cleared only after COMMIT succeeds, since exec throws on failure. A later add then opens a new
  // transaction.
  inTransaction_ = false;
}

bool SqliteEvents::add(const StoredEvent& e) {
  if (!inTransaction_) {
    exec("BEGIN");
    inTransaction_ = true;
  }
  // SQLite numbers parameters from 1, hence the increment before each bind. The binds must follow
  // the column list of the insert: five texts, mission, three texts, seq, dropped.
  int column = 0;
  for (const std::string* field : {&e.eventId, &e.installId, &e.sessionId, &e.version, &e.platform})
    sqlite3_bind_text(insert_, ++column, field->c_str(), static_cast<int>(field->size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(insert_, ++column, e.mission);
  for (const std::string* field : {&e.map, &e.kind, &e.time})
    sqlite3_bind_text(insert_, ++column, field->c_str(), static_cast<int>(field->size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(insert_, ++column, e.seq);
  sqlite3_bind_int64(insert_, ++column, e.dropped);
  const int result = sqlite3_step(insert_);
  // Reset before the result is checked, so the statement can be bound again even after a failed
  // step.
  sqlite3_reset(insert_);
  if (result != SQLITE_DONE) throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db_));
  // An insert that OR IGNORE skipped changes no row, so the count is 0 and the caller gets false.
  return sqlite3_changes(db_) == 1;
}

Funnel SqliteEvents::funnel() {
  // Ends the loading transaction, if one is open, before the queries run.
  commit();
  Funnel funnel;
  // Prepares one query, hands each result row to the callback and finalizes the statement. Ending
  // on anything but SQLITE_DONE means the rows were cut short, so it throws instead of returning a
  // partial funnel.
  const auto each = [&](const std::string& sql, const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db_));
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) row(statement);
    sqlite3_finalize(statement);
    if (result != SQLITE_DONE) throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db_));
  };
  const std::string play = kPlay;
  each("SELECT mission, MIN(map), COUNT(DISTINCT CASE WHEN kind = 'started' THEN installId END), "
       "COUNT(DISTINCT CASE WHEN kind = 'complete' THEN installId END), SUM(kind = 'started'), SUM(kind = 'failed') "
       "FROM events WHERE " + play + " GROUP BY mission",
       [&](sqlite3_stmt* row) {
         // This query covers all play events, so it creates an entry for each mission. The later
         // ones look at subsets of those events and only fill in fields.
         FunnelLevel& level = funnel.levels[sqlite3_column_int64(row, 0)];
         level.map = text(row, 1);
         level.startedInstalls = sqlite3_column_int64(row, 2);
         level.finishedInstalls = sqlite3_column_int64(row, 3);
         level.attempts = sqlite3_column_int64(row, 4);
         level.failures = sqlite3_column_int64(row, 5);
       });
  // Attempts to the first win: the install's starts of the level before that win.
  each("SELECT w.mission, COUNT(*), SUM((SELECT COUNT(*) FROM events s WHERE s.installId = w.installId "
       "AND s.mission = w.mission AND s.kind = 'started' AND s.seq < w.firstWin)) "
       "FROM (SELECT installId, mission, MIN(seq) AS firstWin FROM events WHERE kind = 'complete' "
       "GROUP BY installId, mission) w GROUP BY w.mission",
       [&](sqlite3_stmt* row) {
         FunnelLevel& level = funnel.levels[sqlite3_column_int64(row, 0)];
         level.winners = sqlite3_column_int64(row, 1);
         // An install that starts a level at seq 3 and 7, wins at 9 and starts again at 12 adds 2
         // here: the start at 12 comes after the first win.
         level.attemptsToWin = sqlite3_column_int64(row, 2);
       });
  // Where players stop: the install's last event is a failure.
  each("SELECT e.mission, COUNT(*) FROM events e JOIN (SELECT installId, MAX(seq) AS lastSeq FROM events WHERE " +
           play + " GROUP BY installId) l ON e.installId = l.installId AND e.seq = l.lastSeq "
           "WHERE e.kind = 'failed' GROUP BY e.mission",
       [&](sqlite3_stmt* row) { funnel.levels[sqlite3_column_int64(row, 0)].stoppedHere = sqlite3_column_int64(row, 1); });
  // Counted over the whole table, not summed from the levels: an install that played missions 1
  // and 2 would otherwise count twice.
  each("SELECT COUNT(DISTINCT installId), COUNT(*) FROM events WHERE " + play, [&](sqlite3_stmt* row) {
    funnel.installs = sqlite3_column_int64(row, 0);
    funnel.events = sqlite3_column_int64(row, 1);
  });
  each("SELECT COALESCE(SUM(dropped), 0) FROM events WHERE kind = 'dropped'",
       [&](sqlite3_stmt* row) { funnel.dropped = sqlite3_column_int64(row, 0); });
  return funnel;
}
