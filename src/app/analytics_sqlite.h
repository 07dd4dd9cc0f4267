// The embedded store of the analytics report: events in an in-memory SQLite database, one
// row per event id, and the funnel computed there.
#pragma once

#include <cstdint>
#include <string>

#include "app/analytics_event_file.h"
#include "app/analytics_funnel.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteEvents {
 public:
  // An empty database with the shipped table. Throws std::runtime_error when SQLite fails.
  SqliteEvents();
  ~SqliteEvents();
  SqliteEvents(const SqliteEvents&) = delete;
  SqliteEvents& operator=(const SqliteEvents&) = delete;

  // False when an event of that id is in already: a copy, counted once.
  bool add(const StoredEvent& event);
  // Loading is one transaction, for speed; the funnel ends it.
  Funnel funnel();

 private:
  void exec(const std::string& sql);
  void commit();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  bool inTransaction_ = false;
};
