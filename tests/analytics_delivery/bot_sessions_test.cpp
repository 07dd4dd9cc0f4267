// Bot sessions of the game binary, each in its own data folder, send their events to a real
// ClickHouse: the table holds each event of the local logs once, whether the server was up all
// along or came later, the funnel there is the SQLite report's on the local logs, and the game
// prints the same with sending on or off, server up or down.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "../support/http_peer.h"
#include "app/analytics_clickhouse.h"
#include "app/analytics_event_file.h"
#include "app/analytics_sqlite.h"
#include "../support/temp_dir.h"
#include "clickhouse_server.h"
#include "engine/sdk/delivery/event_outbox.h"

namespace {

using test_support::ClickHouseServer;

// The code stays -1 when the shell cannot be started or the game ends by a signal, so a test that
// expects 0 fails for a crash as well as for an error exit.
struct GameRun {
  int code = -1;
  std::string out;  // standard output only: the report the game prints
};

GameRun playHeadless(const std::filesystem::path& dataDir, int seed, int levels) {
  // The two paths stand in single quotes so that the shell keeps folder names with spaces whole.
  // Standard error is dropped, so log lines cannot make two reports differ, and the empty standard
  // input keeps the game from waiting on the terminal.
  const std::string command = std::string(SPELLSTRIDE_BINARY) + " --headless --autoplay --strict --json --levels " +
                              std::to_string(levels) + " --seed " + std::to_string(seed) + " --assets '" +
                              SPELLSTRIDE_ASSETS_DIR + "' --data-dir '" + dataDir.string() + "' 2>/dev/null </dev/null";
  GameRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  // The pipe is read until fread gives 0, which is the end of the output. This has to come before
  // pclose, as a game with a long report would otherwise block on a full pipe or be cut off.
  char buffer[4096];
  while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, got);
  const int status = ::pclose(pipe);
  if (WIFEXITED(status)) run.code = WEXITSTATUS(status);
  return run;
}

// Must run before the game starts in this folder. It replaces the whole settings file, so a second
// call changes the endpoint and leaves the folder's log and outbox as they are.
void sendTo(const std::filesystem::path& dataDir, const std::string& endpoint) {
  std::filesystem::create_directories(dataDir);
  std::ofstream(dataDir / "settings.json") << nlohmann::json{{"analyticsEndpoint", endpoint}}.dump();
}

// The event ids of the kit's lines in a data folder's analytics.jsonl.
std::set<std::string> loggedEventIds(const std::filesystem::path& dataDir) {
  std::set<std::string> ids;
  std::ifstream log(dataDir / "analytics.jsonl");
  for (std::string line; std::getline(log, line);) {
    const nlohmann::json call = nlohmann::json::parse(line);
    // Lines without an "event" are other calls in the same log and are passed over. A line that is
    // not JSON makes parse throw, which fails the test.
    if (call.contains("event")) ids.insert(call["event"]["eventId"].get<std::string>());
  }
  return ids;
}

// Reads the answer as one id per line. The set merges repeated ids, so it shows which events
// arrived but not how many rows they take; the callers count those with a query of their own.
std::set<std::string> storedEventIds(const ClickHouseServer& server) {
  std::set<std::string> ids;
  std::istringstream rows(server.query("SELECT eventId FROM events"));
  for (std::string id; std::getline(rows, id);) ids.insert(id);
  return ids;
}

std::uint64_t distinctEvents(const ClickHouseServer& server) {
  return std::stoull(server.query("SELECT uniqExact(eventId) FROM events"));
}

// The SQLite report's funnel on the data folders' analytics.jsonl.
Funnel localFunnel(const std::vector<std::filesystem::path>& dataDirs) {
  SqliteEvents store;
  EventFileTally tally;
  for (const std::filesystem::path& dir : dataDirs) {
    std::string error;
    EXPECT_TRUE(readEventFile(dir / "analytics.jsonl", [&](const StoredEvent& e) { store.add(e); }, tally, error)) << error;
  }
  // A damaged line would be left out of the funnel without failing readEventFile, so the tally is
  // checked too.
  EXPECT_EQ(tally.damaged, 0);
  return store.funnel();
}

TEST(BotSessions, DeliverEveryLoggedEventOnceAndPlayTheSame) {
  ClickHouseServer server;
  test_support::TempDir dir;
  std::set<std::string> logged;
  std::vector<std::filesystem::path> dataDirs;
  for (int seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    // This folder gets no settings.json, so the run has no endpoint from the test and serves as
    // the pattern for the output of the sending run.
    const GameRun alone = playHeadless(dir / ("alone-" + std::to_string(seed)), seed, 5);
    // The path is copied out of the vector, so the later growth of dataDirs does not touch it.
    const std::filesystem::path data = dataDirs.emplace_back(dir / ("sends-" + std::to_string(seed)));
    sendTo(data, server.url());
    const GameRun sending = playHeadless(data, seed, 5);
    ASSERT_EQ(sending.code, 0);
    EXPECT_EQ(sending.out, alone.out);
    const std::set<std::string> ids = loggedEventIds(data);
    EXPECT_GE(ids.size(), 5u);
    logged.insert(ids.begin(), ids.end());
    // No outbox file is left once the game has ended, so nothing was put off to a later run.
    EXPECT_FALSE(std::filesystem::exists(data / engine::kOutboxFile));
  }
  EXPECT_EQ(storedEventIds(server), logged);
  // Equal sets alone would let a doubled row pass. With the plain row count equal too, each id has
  // exactly one row.
  EXPECT_EQ(server.query("SELECT count() FROM events"), std::to_string(logged.size()) + "\n");
  EXPECT_EQ(server.query("SELECT uniqExact(installId) FROM events"), "3\n");

  std::string error;
  const std::optional<Funnel> delivered = clickHouseFunnel(server.url(), error);
  ASSERT_TRUE(delivered) << error;
  const Funnel local = localFunnel(dataDirs);
  EXPECT_EQ(local.installs, 3);
  EXPECT_EQ(local.events, static_cast<std::int64_t>(logged.size()));
  EXPECT_EQ(*delivered, local) << formatFunnel(*delivered) << "\n" << formatFunnel(local);
}

TEST(BotSessions, AServerDownAtTheStartGetsTheEventsOfTheNextRunWhenItIsUp) {
  test_support::TempDir dir;
  const std::filesystem::path data = dir / "data";
  // Nothing listens on this port, so the posts of the first run fail.
  sendTo(data, "http://127.0.0.1:" + std::to_string(test_support::HttpPeer::closedPort()) + "/");
  const GameRun offline = playHeadless(data, 4, 2);
  ASSERT_EQ(offline.code, 0);
  EXPECT_EQ(offline.out, playHeadless(dir / "alone", 4, 2).out);
  const std::set<std::string> firstRun = loggedEventIds(data);
  // With no server, each event of the first run must wait in the outbox, one line per event.
  EXPECT_EQ(engine::EventOutbox(data / engine::kOutboxFile).load().lines.size(), firstRun.size());

  ClickHouseServer server;
  sendTo(data, server.url());
  // The second run plays in the same folder, so it finds the outbox of the first and must send
  // those events along with its own.
  ASSERT_EQ(playHeadless(data, 5, 1).code, 0);
  const std::set<std::string> bothRuns = loggedEventIds(data);
  EXPECT_GT(bothRuns.size(), firstRun.size());
  EXPECT_EQ(storedEventIds(server), bothRuns);
  EXPECT_EQ(distinctEvents(server), bothRuns.size());
  EXPECT_FALSE(std::filesystem::exists(data / engine::kOutboxFile));
}

}  // namespace
