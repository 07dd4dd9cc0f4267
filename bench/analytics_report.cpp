// The analytics report's embedded store: a million events of 10,000 simulated installs
// loaded into the in-memory SQLite and the funnel computed, as `analytics report` does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "app/analytics_sqlite.h"
#include "engine/sdk/analytics_event.h"

namespace {

// Installs playing the five levels in turn, losing the harder ones more often and retrying.
std::vector<StoredEvent> simulatedEvents(int installs, int eventsEach) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> chance(0.0, 1.0);
  std::vector<StoredEvent> events;
  events.reserve(static_cast<std::size_t>(installs) * eventsEach);
  for (int install = 0; install < installs; ++install) {
    StoredEvent e;
    e.installId = engine::analytics_events::randomUuid();
    e.sessionId = engine::analytics_events::randomUuid();
    e.version = "0.1.0";
    e.platform = install % 4 ? "native" : "browser";
    e.time = "2027-01-04 00:00:00";
    std::int64_t level = 1;
    for (int n = 0; n < eventsEach; n += 2) {
      e.mission = level;
      e.map = std::to_string(level) + " Level";
      const bool lost = chance(rng) < 0.1 * static_cast<double>(level);
      for (const char* kind : {"started", lost ? "failed" : "complete"}) {
        e.eventId = engine::analytics_events::randomUuid();
        e.kind = kind;
        ++e.seq;
        events.push_back(e);
      }
      if (!lost) level = level % 5 + 1;
    }
  }
  return events;
}

void SqliteReport(benchmark::State& state) {
  const int installs = 10'000;
  const std::vector<StoredEvent> events = simulatedEvents(installs, static_cast<int>(state.range(0) / installs));
  double loadSeconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    SqliteEvents store;
    for (const StoredEvent& e : events) store.add(e);
    loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(store.funnel());
  }
  state.counters["load_s"] = loadSeconds;  // the rest of the time is the funnel's
  state.counters["events"] = static_cast<double>(events.size());
  state.counters["events/s"] =
      benchmark::Counter(static_cast<double>(events.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(SqliteReport)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
