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

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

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

// An HTTP server on 127.0.0.1 that answers every request with `answer`, for the report's
// answers that are no funnel.
class OneAnswerServer {
 public:
  explicit OneAnswerServer(std::string answer) : answer_(std::move(answer)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    ::listen(listener_, 4);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
      for (int client; (client = ::accept(listener_, nullptr, nullptr)) >= 0;) {
        char request[65536];
        [[maybe_unused]] const ssize_t got = ::recv(client, request, sizeof request, 0);
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(answer_.size()) +
                                  "\r\nConnection: close\r\n\r\n" + answer_;
        for (std::size_t sent = 0; sent < reply.size();) {
          const ssize_t n = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
          if (n <= 0) break;
          sent += static_cast<std::size_t>(n);
        }
        ::close(client);
      }
    });
  }
  ~OneAnswerServer() {
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  std::string answer_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

TEST(FunnelAgreement, AnAnswerThatIsNoFunnelIsRefusedAndAHugeOneIsCutOff) {
  const struct {
    std::string answer;
    const char* says;
  } cases[] = {
      {"<html>Welcome</html>\n", "the answer is not the funnel's rows"},
      {"1\tx\t1\t1\t1\tone\n", "not a number in the answer"},
      {std::string(40 << 20, 'x'), "the answer is larger than 16 MiB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    const OneAnswerServer server(c.answer);
    std::string error;
    EXPECT_FALSE(clickHouseFunnel(server.url(), error));
    EXPECT_THAT(error, ::testing::HasSubstr(c.says));
  }
}

}  // namespace
