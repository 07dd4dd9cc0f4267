// Batches of lines shared out to worker threads by an atomic counter, then written in order.
#include "app/glyph_parallel.h"

#include <atomic>
#include <ostream>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Enough lines a thread that starting the threads costs nothing beside recognising them, few
// enough that a batch of long drawings stays a few megabytes; and a batch never holds more than
// a few of the longest lines the reader keeps.
constexpr std::size_t kLinesPerJob = 256;
constexpr std::size_t kBatchBytes = 4 * kMaxLineBytes;

struct Line {
  std::string text;
  LineRead read = LineRead::Line;
};

void handleBatch(const std::vector<Line>& lines, long firstNumber, std::vector<GlyphLineOutput>& outputs, int jobs,
                 const GlyphLineHandler& handle) {
  outputs.assign(lines.size(), {});
  std::atomic<std::size_t> next{0};
  const auto work = [&](int worker) {
    for (std::size_t i = next++; i < lines.size(); i = next++)
      outputs[i] = handle(worker, firstNumber + static_cast<long>(i), lines[i].text, lines[i].read);
  };
  if (jobs == 1) return work(0);
  std::vector<std::jthread> threads;
  for (int worker = 0; worker < jobs; ++worker) threads.emplace_back(work, worker);
}

}  // namespace

bool forEachLineInParallel(std::istream& in, std::ostream& out, std::ostream& err, int jobs,
                           const GlyphLineHandler& handle) {
  bool allOk = true;
  LineReader reader(in);
  std::vector<Line> lines;
  std::vector<GlyphLineOutput> outputs;
  long number = 1;
  for (;;) {
    lines.clear();
    std::size_t bytes = 0;
    Line line;
    while (lines.size() < kLinesPerJob * static_cast<std::size_t>(jobs) && bytes < kBatchBytes &&
           (line.read = reader.next(line.text)) != LineRead::End) {
      bytes += line.text.size();
      lines.push_back(std::move(line));
    }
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
