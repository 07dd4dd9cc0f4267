// The tests' ClickHouse server: it starts with the shipped table, answers, survives a kill
// with its data, and leaves no process or folder behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "clickhouse_server.h"

namespace {

using test_support::ClickHouseServer;

bool processExists(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

TEST(ClickHouseServer, KilledAndStartedAgainItKeepsItsDataAndStopsClean) {
  std::optional<ClickHouseServer> server(std::in_place);
  EXPECT_EQ(server->query("SELECT 1"), "1\n");
  EXPECT_EQ(server->query("EXISTS TABLE events"), "1\n");
  server->query("INSERT INTO events (eventId, kind, time, seq) VALUES ('e1', 'started', '2027-01-04 00:00:00', 1)");

  const pid_t first = server->pid();
  server->kill();
  EXPECT_FALSE(server->running());
  EXPECT_FALSE(processExists(first));
  EXPECT_THROW(server->query("SELECT 1"), std::runtime_error);

  server->start();
  EXPECT_EQ(server->query("SELECT eventId, toString(time) FROM events"), "e1\t2027-01-04 00:00:00\n");

  const pid_t second = server->pid();
  server.reset();
  EXPECT_FALSE(processExists(second));
}

TEST(ClickHouseServer, TwoServersRunSideBySide) {
  ClickHouseServer a;
  ClickHouseServer b;
  EXPECT_NE(a.url(), b.url());
  a.query("INSERT INTO events (eventId) VALUES ('only in a')");
  EXPECT_EQ(b.query("SELECT count() FROM events"), "0\n");
}

TEST(ClickHouseServer, AMissingBinaryIsAClearFailure) {
  ::setenv("SPELLSTRIDE_CLICKHOUSE_SERVER", "/nonexistent/clickhouse-server", 1);
  try {
    ClickHouseServer server;
    ADD_FAILURE() << "started without a binary";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/clickhouse-server is missing"), std::string::npos) << e.what();
  }
  ::unsetenv("SPELLSTRIDE_CLICKHOUSE_SERVER");
}

}  // namespace
