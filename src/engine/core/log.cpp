// Log sinks: the console (stderr) and any number of in-memory captures.
#include "engine/core/log.h"

#include <cstdio>
#include <optional>
#include <utility>

namespace engine {
namespace {

// Sends each log line through writeLine, which prints it to stderr while the console is on, copies
// it into the registered captures and, under strict, keeps the first content line. The settings
// and the sink list live in one function-local static. A LogCapture registers a pointer to its own
// line vector when built and takes it out by id when destroyed, so no sink outlives the vector it
// points to.
struct Sink {
  int id;
  std::vector<LogLine>* lines;
};

struct LogState {
  bool console = true;
  std::vector<Sink> sinks;
  int nextId = 1;
  bool strict = false;
  std::optional<LogLine> strictStop;
};

LogState& state() {
  static LogState s;
  return s;
}

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

void writeLine(const LogLine& line) {
  auto& s = state();
  if (s.console)
    std::fprintf(stderr, "%s%.*s\n", prefix(line.level), static_cast<int>(line.text.size()), line.text.data());
  for (auto& sink : s.sinks) sink.lines->push_back(line);
  // Lines written before strict was set do not count, and later content lines leave the kept one
  // alone, so the pointer from strictStop stays good until setStrict is called.
  if (line.content && s.strict && !s.strictStop) s.strictStop = line;
}

}  // namespace

namespace log {

void write(LogLevel level, std::string_view text) { writeLine({level, std::string(text)}); }
void contentError(std::string_view text) { writeLine({LogLevel::Error, std::string(text), true}); }
void contentWarning(std::string_view text) { writeLine({LogLevel::Warning, std::string(text), true}); }

// Either value forgets the kept line, so a second run in the same process starts with none.
void setStrict(bool strict) {
  state().strict = strict;
  state().strictStop.reset();
}

const LogLine* strictStop() { return state().strictStop ? &*state().strictStop : nullptr; }

void info(std::string_view text) { write(LogLevel::Info, text); }
void warning(std::string_view text) { write(LogLevel::Warning, text); }
void error(std::string_view text) { write(LogLevel::Error, text); }
void setConsoleEnabled(bool enabled) { state().console = enabled; }

}  // namespace log

LogCapture::LogCapture() : id_(state().nextId++) { state().sinks.push_back({id_, &lines_}); }

LogCapture::~LogCapture() {
  auto& sinks = state().sinks;
  std::erase_if(sinks, [this](const Sink& s) { return s.id == id_; });
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& line : lines_)
    if (line.level == level) out.push_back(line.text);
  return out;
}

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

// Counts lines, not occurrences: a line holding the text twice adds one, and an empty text matches
// every line.
int LogCapture::count(std::string_view text) const {
  int n = 0;
  for (const auto& line : lines_)
    if (line.text.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
