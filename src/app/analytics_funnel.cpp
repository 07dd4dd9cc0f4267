// The funnel as a table a designer reads: counts, then the two ratios to two decimals.
#include "app/analytics_funnel.h"

#include <cstdio>

namespace {

// Turns a computed Funnel into fixed-width text. formatFunnel writes a totals line, then passes
// the headings and each level through the same row helper, so one set of column widths lines up
// both. Numbers reach row already as strings, which lets ratio put a dash where there is nothing
// to divide by.
std::string ratio(std::int64_t part, std::int64_t whole) {
  if (whole == 0) return "-";
  char text[32];
  // The casts keep the fraction: 3 failures in 4 attempts give "0.75", where integer division
  // would give 0.
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(part) / static_cast<double>(whole));
  return text;
}

std::string row(const std::string& level, const std::string& map, const std::string& started,
                const std::string& finished, const std::string& failures, const std::string& attempts,
                const std::string& perAttempt, const std::string& toWin, const std::string& stopped) {
  char text[256];
  std::snprintf(text, sizeof text, "%5s  %-12s %8s %9s %9s %9s %13s %10s %8s\n", level.c_str(), map.c_str(),
                started.c_str(), finished.c_str(), failures.c_str(), attempts.c_str(), perAttempt.c_str(),
                toWin.c_str(), stopped.c_str());
  return text;
}

}  // namespace

std::string formatFunnel(const Funnel& funnel) {
  std::string text = std::to_string(funnel.installs) + " installs, " + std::to_string(funnel.events) + " events, " +
                     std::to_string(funnel.dropped) + " dropped unsent\n";
  text += row("level", "map", "started", "finished", "failures", "attempts", "fails/attempt", "tries/win", "stopped");
  for (const auto& [mission, level] : funnel.levels) {
    // The column width in row is only a minimum, so a longer map name is cut to 12 bytes here to
    // keep the later columns in place.
    text += row(std::to_string(mission), level.map.substr(0, 12), std::to_string(level.startedInstalls),
                std::to_string(level.finishedInstalls), std::to_string(level.failures), std::to_string(level.attempts),
                ratio(level.failures, level.attempts), ratio(level.attemptsToWin, level.winners),
                std::to_string(level.stoppedHere));
  }
  return text;
}
