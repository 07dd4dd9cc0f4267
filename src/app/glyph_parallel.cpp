// Batches of lines shared out to worker threads by an atomic counter, then written in order.
#include "app/glyph_parallel.h"

#include <algorithm>
#include <atomic>
#include <istream>
#include <ostream>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Lines as std::getline splits them, read in large blocks: a standard input synchronised with
// C stdio otherwise goes a character at a time, each behind the stream's lock once the
// process has threads, and the reading alone took longer than recognising on all cores.
class BlockLines {
 public:
  explicit BlockLines(std::istream& in) : _in(in) {}

  bool next(std::string& line) {
    for (;;) {
      const std::size_t end = _text.find('\n', _at);
      if (end != std::string::npos) {
        line.assign(_text, _at, end - _at);
        _at = end + 1;
        return true;
      }
      _text.erase(0, _at);
      _at = 0;
      if (!refill()) break;
    }
    if (_text.empty()) return false;
    line = std::exchange(_text, {});
    return true;
  }

 private:
  bool refill() {
    char block[1 << 16];
    const std::streamsize got = _in.rdbuf() ? _in.rdbuf()->sgetn(block, sizeof block) : 0;
    _text.append(block, static_cast<std::size_t>(std::max<std::streamsize>(got, 0)));
    return got > 0;
  }

  std::istream& _in;
  std::string _text;
  std::size_t _at = 0;
};

// Enough lines a thread that starting the threads costs nothing beside recognising them, few
// enough that a batch of long drawings stays a few megabytes.
constexpr std::size_t kLinesPerJob = 256;

void handleBatch(const std::vector<std::string>& lines, long firstNumber, std::vector<GlyphLineOutput>& outputs,
                 int jobs, const GlyphLineHandler& handle) {
  outputs.assign(lines.size(), {});
  std::atomic<std::size_t> next{0};
  const auto work = [&](int worker) {
    for (std::size_t i = next++; i < lines.size(); i = next++)
      outputs[i] = handle(worker, firstNumber + static_cast<long>(i), lines[i]);
  };
  if (jobs == 1) return work(0);
  std::vector<std::jthread> threads;
  for (int worker = 0; worker < jobs; ++worker) threads.emplace_back(work, worker);
}

}  // namespace

bool forEachLineInParallel(std::istream& in, std::ostream& out, std::ostream& err, int jobs,
                           const GlyphLineHandler& handle) {
  bool allOk = true;
  BlockLines reader(in);
  std::vector<std::string> lines;
  std::vector<GlyphLineOutput> outputs;
  long number = 1;
  for (;;) {
    lines.clear();
    std::string line;
    while (lines.size() < kLinesPerJob * static_cast<std::size_t>(jobs) && reader.next(line))
      lines.push_back(std::move(line));
    if (lines.empty()) break;
    handleBatch(lines, number, outputs, jobs, handle);
    for (const GlyphLineOutput& o : outputs) {
      out << o.out;
      err << o.err;
      allOk = allOk && o.ok;
    }
    number += static_cast<long>(lines.size());
  }
  return allOk;
}
