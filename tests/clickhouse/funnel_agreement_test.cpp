// The same events in SQLite and in a real ClickHouse give the same funnel, on one server and on
// a cluster of two shards behind the shipped Distributed table; copies of events count once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <variant>

#include "app/analytics_clickhouse.h"
#include "app/analytics_command.h"
#include "app/analytics_event_file.h"
#include "app/analytics_sqlite.h"
#include "clickhouse_server.h"

namespace {

using test_support::ClickHouseServer;

const std::filesystem::path kFixture =
    std::filesystem::path(SPELLSTRIDE_TEST_DATA_DIR) / "analytics" / "funnel_events.jsonl";

// The fixture's events as the wire carries them, one JSON object a line, copies included.
std::vector<std::string> fixtureEventLines() {
  std::vector<std::string> lines;
  std::ifstream in(kFixture);
  for (std::string line; std::getline(in, line);) {
    if (!std::holds_alternative<StoredEvent>(parseEventLine(line))) continue;
    const nlohmann::json json = nlohmann::json::parse(line);
    lines.push_back((json.contains("event") ? json["event"] : json).dump());
  }
  return lines;
}

void insert(const ClickHouseServer& server, const std::string& parameters, const std::vector<std::string>& lines) {
  std::string body = "INSERT INTO events FORMAT JSONEachRow\n";
  for (const std::string& line : lines) body += line + "\n";
  server.query(body, parameters);
}

Funnel sqliteFunnel() {
  SqliteEvents store;
  EventFileTally tally;
  std::string error;
  EXPECT_TRUE(readEventFile(kFixture, [&](const StoredEvent& e) { store.add(e); }, tally, error)) << error;
  return store.funnel();
}

std::string commandOutput(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  EXPECT_EQ(runAnalyticsCommand(args, out, err), 0) << err.str();
  return out.str();
}

TEST(FunnelAgreement, OneServerGivesTheSQLiteTable) {
  ClickHouseServer server;
  const std::vector<std::string> lines = fixtureEventLines();
  insert(server, "", lines);
  insert(server, "", {lines.begin(), lines.begin() + 6});  // a retried batch: a second part of copies
  ASSERT_EQ(server.query("SELECT count() FROM events"), std::to_string(lines.size() + 6) + "\n");

  std::string error;
  const std::optional<Funnel> funnel = clickHouseFunnel(server.url(), error);
  ASSERT_TRUE(funnel) << error;
  EXPECT_EQ(*funnel, sqliteFunnel());

  const std::string fromFile = commandOutput({"report", kFixture.string()});
  const std::string fromServer = commandOutput({"report", "--clickhouse", server.url()});
  EXPECT_EQ(fromServer, fromFile.substr(fromFile.find('\n') + 1));
}

TEST(FunnelAgreement, TwoShardsBehindTheDistributedTableGiveTheSameTable) {
  ClickHouseServer server;
  for (const char* shard : {"shard1", "shard2"}) {
    server.query(std::string("CREATE DATABASE ") + shard);
    server.runFile(ClickHouseServer::schemaFolder() / "clickhouse.sql", shard);
    server.runFile(ClickHouseServer::schemaFolder() / "clickhouse-cluster.sql", shard);
  }
  const std::vector<std::string> lines = fixtureEventLines();
  insert(server, "database=shard1&insert_distributed_sync=1", lines);
  // The event id picks the shard: both hold some, and copies met on one.
  const std::string one = server.query("SELECT count() FROM shard1.events_local");
  const std::string two = server.query("SELECT count() FROM shard2.events_local");
  EXPECT_NE(one, "0\n");
  EXPECT_NE(two, "0\n");
  EXPECT_EQ(server.query("SELECT count() FROM shard1.events_local WHERE eventId IN "
                         "(SELECT eventId FROM shard2.events_local)"),
            "0\n")
      << "an event on both shards";

  std::string error;
  const std::optional<Funnel> funnel = clickHouseFunnel(server.url() + "?database=shard2", error);
  ASSERT_TRUE(funnel) << error;
  EXPECT_EQ(*funnel, sqliteFunnel());
}

TEST(FunnelAgreement, AServerThatIsDownOrAnswersAnErrorIsAClearFailure) {
  ClickHouseServer server;
  std::string error;
  EXPECT_FALSE(clickHouseFunnel(server.url() + "?database=nowhere", error));
  EXPECT_THAT(error, ::testing::HasSubstr("HTTP "));
  EXPECT_THAT(error, ::testing::HasSubstr("nowhere"));  // the server's own words
  EXPECT_FALSE(clickHouseFunnel(server.url() + "?password=hunter2", error));
  EXPECT_THAT(error, ::testing::Not(::testing::HasSubstr("hunter2")));  // the address is shown without its parameters
  const std::string url = server.url();
  server.kill();
  EXPECT_FALSE(clickHouseFunnel(url, error));
  EXPECT_THAT(error, ::testing::HasSubstr("ClickHouse at " + url + ": "));
}

}  // namespace
