// Analytics at a studio's scale: 10,000 made-up installs playing the five levels, sent through
// the game's delivery code into a ClickHouse of the bench's own (events per second ingested);
// then the report on a million events, from ClickHouse and from SQLite.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "app/analytics_command.h"
#include "clickhouse_server.h"
#include "engine/sdk/delivery/event_delivery.h"
#include "simulated_installs.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kInstalls = 10000;
constexpr std::size_t kReportEvents = 1000000;
constexpr int kSenders = 8;  // uplinks sending side by side, as many players' games do

test_support::ClickHouseServer& server() {
  static test_support::ClickHouseServer running;
  return running;
}

std::uint64_t distinctEvents() { return std::stoull(server().query("SELECT uniqExact(eventId) FROM events")); }

// Every install's events, one list per install, so one install's events go through one sender.
std::vector<std::vector<std::string>> installsPlaying(int installs, std::uint64_t seed) {
  bench_support::SimulatedInstalls players(seed);
  std::vector<std::vector<std::string>> events(static_cast<std::size_t>(installs));
  for (auto& install : events) players.play(1, [&](std::string line) { install.push_back(std::move(line)); });
  return events;
}

std::filesystem::path scratchFolder(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("spellstride-bench-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Sends every event through `kSenders` EventDelivery uplinks, each with its own outbox, and
// returns the seconds until the server has taken the last one.
double deliver(const std::vector<std::vector<std::string>>& installs, std::size_t batch) {
  const std::filesystem::path dir = scratchFolder("outboxes");
  std::vector<std::unique_ptr<engine::EventDelivery>> senders;
  for (int i = 0; i < kSenders; ++i) {
    engine::DeliverySettings settings;
    settings.endpoint = server().url();
    settings.outboxFile = dir / ("outbox-" + std::to_string(i) + ".jsonl");
    settings.batchCount = batch;
    settings.batchDelay = std::chrono::milliseconds(200);
    settings.queueCap = 10000000;  // the bench's senders hold many players' events, not one's
    settings.retryFirst = std::chrono::milliseconds(100);
    settings.http.requestTimeout = std::chrono::seconds(60);
    senders.push_back(std::make_unique<engine::EventDelivery>(settings));
  }
  const Clock::time_point start = Clock::now();
  for (std::size_t i = 0; i < installs.size(); ++i) {
    for (const std::string& line : installs[i]) senders[i % kSenders]->enqueue(line);
  }
  for (const auto& sender : senders) sender->waitUntilDelivered(std::chrono::minutes(30));
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  senders.clear();
  std::filesystem::remove_all(dir);
  return seconds;
}

std::size_t countOf(const std::vector<std::vector<std::string>>& installs) {
  std::size_t events = 0;
  for (const auto& install : installs) events += install.size();
  return events;
}

void Ingest(benchmark::State& state) {
  const auto installs = installsPlaying(kInstalls, 1);
  const std::size_t events = countOf(installs);
  double seconds = 0;
  for (auto _ : state) {
    server().query("TRUNCATE TABLE events");
    seconds = deliver(installs, static_cast<std::size_t>(state.range(0)));
    state.SetIterationTime(seconds);
  }
  if (distinctEvents() != events) state.SkipWithError("the table does not hold every event once");
  state.counters["events"] = static_cast<double>(events);
  state.counters["events_per_s"] = static_cast<double>(events) / seconds;
}
BENCHMARK(Ingest)->ArgName("batch")->Arg(50)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A million events of made-up installs, the last one cut short to make the round number.
const std::vector<std::vector<std::string>>& millionEvents() {
  static const std::vector<std::vector<std::string>> installs = [] {
    bench_support::SimulatedInstalls players(2);
    std::vector<std::vector<std::string>> all;
    std::size_t events = 0;
    while (events < kReportEvents) {
      auto& install = all.emplace_back();
      players.play(1, [&](std::string line) {
        if (events < kReportEvents) install.push_back(std::move(line)), ++events;
      });
    }
    return all;
  }();
  return installs;
}

void timeReport(benchmark::State& state, const std::vector<std::string>& args) {
  for (auto _ : state) {
    std::ostringstream out;
    std::ostringstream err;
    if (runAnalyticsCommand(args, out, err) != 0) {
      state.SkipWithError(("the report failed: " + err.str()).c_str());
      return;
    }
  }
  state.counters["events"] = static_cast<double>(kReportEvents);
}

void ReportClickHouse(benchmark::State& state) {
  server().query("TRUNCATE TABLE events");
  deliver(millionEvents(), 10000);
  if (distinctEvents() != kReportEvents) {
    state.SkipWithError("the million events did not all arrive");
    return;
  }
  timeReport(state, {"report", "--clickhouse", server().url()});
}
BENCHMARK(ReportClickHouse)->Iterations(3)->Unit(benchmark::kMillisecond);

void ReportSqlite(benchmark::State& state) {
  const std::filesystem::path dir = scratchFolder("report");
  const std::filesystem::path file = dir / "events.jsonl";
  {
    std::ofstream out(file, std::ios::binary);
    for (const auto& install : millionEvents()) {
      for (const std::string& line : install) out << line << '\n';
    }
  }
  timeReport(state, {"report", file.string()});
  std::filesystem::remove_all(dir);
}
BENCHMARK(ReportSqlite)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
