// Parsing the report's words, loading the events, printing the funnel.
#include "app/analytics_command.h"

#include <optional>
#include <stdexcept>

#include "app/analytics_chart.h"
#include "app/analytics_clickhouse.h"
#include "app/analytics_event_file.h"
#include "app/analytics_sqlite.h"
#include "app/host_options.h"
#include "engine/sdk/sdk_call_log.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/platform_error.h"

namespace {

// The in-memory store holds about 400 bytes an event; past this, ClickHouse is the tool.
constexpr std::int64_t kMaxEvents = 10'000'000;

constexpr const char* kUsage =
    "usage: spellstride analytics report [FILE...] [--data-dir DIR] [--png FILE]\n"
    "       spellstride analytics report --clickhouse URL [--png FILE]\n"
    "\n"
    "  FILE...           analytics.jsonl files or files of events as sent (default: the data\n"
    "                    directory's analytics.jsonl); each event id counts once\n"
    "  --clickhouse URL  run the funnel in ClickHouse (http://host:8123/?database=...)\n"
    "  --png FILE        also draw the funnel and where players stop into FILE\n";

// An empty string means the option was not given; later code tests for that rather than keeping
// separate flags.
struct ReportArgs {
  std::vector<std::string> files;
  std::string dataDir;
  std::string png;
  std::string clickhouse;
  bool help = false;
};

std::optional<ReportArgs> parse(const std::vector<std::string>& args, std::string& error) {
  ReportArgs parsed;
  // No words at all is treated as a request for help, so it prints the usage with exit code 0
  // rather than 2.
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    parsed.help = true;
    return parsed;
  }
  if (args[0] != "report") {
    error = "unknown analytics command '" + args[0] + "'";
    return std::nullopt;
  }
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& word = args[i];
    // Points at the field the option fills, or is null when the word is no option with a value.
    // One branch below then serves all three, and a repeated option overwrites its earlier value.
    std::string* value = word == "--data-dir" ? &parsed.dataDir
                         : word == "--png"      ? &parsed.png
                         : word == "--clickhouse" ? &parsed.clickhouse
                                                  : nullptr;
    if (word == "--help" || word == "-h") {
      // Parsing goes on, so a wrong word after --help is still reported as an error.
      parsed.help = true;
    } else if (value) {
      // The bounds test comes first, so args[i + 1] is read only when it exists.
      if (i + 1 >= args.size() || !pathGiven(word, args[i + 1], error)) {
        // A message already set by pathGiven is kept; this one covers the option being the last
        // word.
        if (error.empty()) error = word + " needs a value";
        return std::nullopt;
      }
      *value = args[++i];
    } else if (word.starts_with("-")) {
      error = "unknown option '" + word + "'";
      return std::nullopt;
    } else {
      parsed.files.push_back(word);
    }
  }
  // Checked after the loop because the words may come in any order.
  if (!parsed.clickhouse.empty() && (!parsed.files.empty() || !parsed.dataDir.empty())) {
    error = "--clickhouse reads the server's events; give no FILE or --data-dir with it";
    return std::nullopt;
  }
  return parsed;
}

// The funnel of the files' events, the reading told on `out` and damaged lines on `err`.
std::optional<Funnel> fileFunnel(const ReportArgs& args, std::ostream& out, std::ostream& err) {
  // A copy, since the default file may have to be added and `args` is const.
  std::vector<std::string> files = args.files;
  if (files.empty()) {
    // The directory has to be set before sdk_log::file() is asked for its path. When files are
    // named, --data-dir has no effect.
    if (!args.dataDir.empty()) engine::setDataDirectory(args.dataDir);
    files.push_back(engine::sdk_log::file().string());
  }
  // One store and one tally serve all the files, so an event sitting in two of them is stored once
  // and counted as a copy.
  SqliteEvents store;
  EventFileTally tally;
  std::int64_t copies = 0;
  std::int64_t taken = 0;
  for (const std::string& file : files) {
    std::string error;
    // The callback returns nothing and cannot stop readEventFile, so it raises this flag, ignores
    // the file's remaining events, and the flag is looked at once the reading ends.
    bool full = false;
    const bool read = readEventFile(
        file,
        [&](const StoredEvent& event) {
          if (taken >= kMaxEvents) {
            full = true;
            return;
          }
          // Counted before add(), so copies use up the limit too: it bounds the events read, not
          // the distinct ones.
          ++taken;
          if (!store.add(event)) ++copies;
        },
        tally, error);
    if (!read) {
      err << "spellstride: analytics report: " << error << "\n";
      return std::nullopt;
    }
    // Gives up rather than reporting on the first part of the events, whose funnel would look
    // complete but not be.
    if (full) {
      err << "spellstride: analytics report: more than " << kMaxEvents
          << " events; report on that many with ClickHouse (--clickhouse URL)\n";
      return std::nullopt;
    }
  }
  out << tally.lines << " lines in " << files.size() << (files.size() == 1 ? " file: " : " files: ") << tally.events
      << " events, " << copies << " of them copies counted once, " << tally.damaged << " damaged lines\n";
  // Damaged lines are told but do not fail the report; the funnel is built from the rest.
  for (const std::string& damaged : tally.firstDamaged) err << "spellstride: analytics report: damaged line " << damaged << "\n";
  // The tally names only the first few lines but counts them all: with 14 damaged and 10 named,
  // this says 4 more. The cast keeps the comparison between signed numbers.
  if (tally.damaged > static_cast<std::int64_t>(tally.firstDamaged.size()))
    err << "spellstride: analytics report: and " << tally.damaged - static_cast<std::int64_t>(tally.firstDamaged.size())
        << " more damaged lines\n";
  return store.funnel();
}

}  // namespace

int runAnalyticsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const std::optional<ReportArgs> parsed = parse(args, error);
  if (!parsed) {
    err << "spellstride: analytics: " << error << "\n" << kUsage;
    return 2;
  }
  if (parsed->help) {
    out << kUsage;
    return 0;
  }
  // Stays empty on every failure path below, each of which prints its own message, so the single
  // test after the try block only has to choose the exit code.
  std::optional<Funnel> funnel;
  try {
    if (parsed->clickhouse.empty()) {
      funnel = fileFunnel(*parsed, out, err);
    } else if (!(funnel = clickHouseFunnel(parsed->clickhouse, error))) {
      err << "spellstride: analytics report: " << error << "\n";
    }
  } catch (const std::runtime_error& e) {  // SQLite, or no data directory
    err << "spellstride: analytics report: " << e.what() << "\n";
  }
  if (!funnel) return 1;
  // The table goes out before the picture is tried, so a failing --png costs the picture and the
  // exit code but not the numbers.
  out << formatFunnel(*funnel);
  if (!parsed->png.empty() && !writeFunnelChart(*funnel, parsed->png, error)) {
    err << "spellstride: analytics report: --png: " << error << "\n";
    return 1;
  }
  return 0;
}
