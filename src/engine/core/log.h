// The engine log: info, warning and error lines, delivered to every installed sink.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
  bool content = false;  // about authored content: a bad file, field or name, and where it is
};

namespace log {

void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);
// Lines about authored content, each naming its file (and object, component, field), as the
// loaders write them: a misspelt field or operation, an unknown type, a file that is not there.
void contentError(std::string_view text);
void contentWarning(std::string_view text);

// --strict: from now on the first content line (error or warning) ends every run loop, and the
// host exits with an error. `strictStop` is that line, or null while there is none.
void setStrict(bool strict);
const LogLine* strictStop();

// The console sink is on by default; a host or test may silence it.
void setConsoleEnabled(bool enabled);

}  // namespace log

// Collects every line written while it lives; tests read what the game logged.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  std::vector<std::string> texts(LogLevel level) const;
  bool contains(std::string_view text) const;
  int count(std::string_view text) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  int id_ = 0;
};

}  // namespace engine
