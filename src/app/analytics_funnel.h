// The per-level funnel the analytics report prints: the same numbers from SQLite and from
// ClickHouse, so the two are compared as values, and printed by one function.
#pragma once

#include <cstdint>
#include <map>
#include <string>

struct FunnelLevel {
  std::string map;                   // the kit's name of the level ("3 Level")
  std::int64_t startedInstalls = 0;  // installs that started it
  std::int64_t finishedInstalls = 0;
  std::int64_t attempts = 0;  // started events
  std::int64_t failures = 0;
  std::int64_t winners = 0;         // installs that won it at least once (= finishedInstalls)
  std::int64_t attemptsToWin = 0;   // their attempts up to and with the first win, summed
  std::int64_t stoppedHere = 0;     // installs whose last event is a failure here

  friend bool operator==(const FunnelLevel&, const FunnelLevel&) = default;
};

struct Funnel {
  std::map<std::int64_t, FunnelLevel> levels;  // by mission number
  std::int64_t installs = 0;
  std::int64_t events = 0;   // started, complete and failed events, each id once
  std::int64_t dropped = 0;  // events that the senders' queues dropped unsent

  friend bool operator==(const Funnel&, const Funnel&) = default;
};

// The table, one line per level, with a line of totals above it.
std::string formatFunnel(const Funnel& funnel);
