// Lines read on one thread, handled on the workers and written by the calling thread in input
// order as soon as each is done, with a bounded window of lines in flight.
#include "app/glyph_parallel.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>
#include <utility>
#include <vector>

namespace {

// kGlyphLinesInFlightPerJob: enough lines a worker that a slow line at the front does not
// leave the others idle, and the outputs of so few take little memory (their error text is
// capped). The bytes of the lines in flight are bounded too, to a few of the longest lines.
constexpr std::size_t kBytesInFlight = 4 * kMaxLineBytes;

struct Line {
  long number = 0;
  std::string text;
  LineRead read = LineRead::Line;
  std::optional<GlyphLineOutput> output;  // set once handled
};

class LinePipeline {
 public:
  LinePipeline(int jobs, const GlyphLineHandler& handle)
      : maxLines_(kGlyphLinesInFlightPerJob * static_cast<std::size_t>(jobs)), handle_(handle) {}

  // Runs the reader and the workers and writes the outputs; rethrows what a thread threw, once
  // every thread has ended.
  bool run(std::istream& in, std::ostream& out, std::ostream& err, int jobs) {
    bool allOk = true;
    {
      std::vector<std::jthread> threads;
      // A thread that cannot be started ends the run too, so the started ones are not left waiting.
      guarded([&] {
        threads.emplace_back([this, &in] { guarded([&] { readAll(in); }); });
        for (int worker = 0; worker < jobs; ++worker)
          threads.emplace_back([this, worker] { guarded([&] { work(worker); }); });
        allOk = writeAll(out, err);
      });
    }
    if (failure_) std::rethrow_exception(failure_);
    return allOk;
  }

 private:
  // Any exception ends the run: every thread stops at its next look at the window. A reader
  // blocked on its input stops once that read returns.
  template <class Body>
  void guarded(Body&& body) {
    try {
      body();
    } catch (...) {
      const std::lock_guard lock(mutex_);
      if (!failure_) failure_ = std::current_exception();
      wakeEveryone();
    }
  }

  bool roomForALine() const {
    return lines_.empty() || (lines_.size() < maxLines_ && bytes_ < kBytesInFlight);
  }

  void readAll(std::istream& in) {
    LineReader reader(in);
    for (long number = 1;; ++number) {
      {
        std::unique_lock lock(mutex_);
        roomMade_.wait(lock, [&] { return failure_ || roomForALine(); });
        if (failure_) return;
      }
      Line line;
      line.number = number;
      line.read = reader.next(line.text);
      const std::lock_guard lock(mutex_);
      if (line.read == LineRead::End) {
        inputEnded_ = true;
        wakeEveryone();
        return;
      }
      bytes_ += line.text.size();
      lines_.push_back(std::move(line));
      lineRead_.notify_one();
    }
  }

  void work(int worker) {
    std::unique_lock lock(mutex_);
    for (;;) {
      lineRead_.wait(lock, [&] { return failure_ || handedOut_ < lines_.size() || inputEnded_; });
      if (failure_ || handedOut_ == lines_.size()) return;
      // A deque keeps its elements in place as lines come and go at its ends.
      Line& line = lines_[handedOut_++];
      lock.unlock();
      GlyphLineOutput output = handle_(worker, line.number, line.text, line.read);
      lock.lock();
      line.output = std::move(output);
      if (&line == &lines_.front()) frontDone_.notify_one();
    }
  }

  // Takes every done line at the front at once, and writes them with the lock let go.
  bool writeAll(std::ostream& out, std::ostream& err) {
    bool allOk = true;
    std::vector<GlyphLineOutput> done;
    std::unique_lock lock(mutex_);
    for (;;) {
      frontDone_.wait(lock, [&] {
        return failure_ || (!lines_.empty() && lines_.front().output) || (inputEnded_ && lines_.empty());
      });
      if (failure_ || lines_.empty()) return allOk;
      while (!lines_.empty() && lines_.front().output) {
        done.push_back(std::move(*lines_.front().output));
        bytes_ -= lines_.front().text.size();
        lines_.pop_front();
        --handedOut_;
      }
      roomMade_.notify_one();
      lock.unlock();
      for (const GlyphLineOutput& output : done) {
        out << output.out;
        err << output.err;
        allOk = allOk && output.ok;
      }
      done.clear();
      lock.lock();
    }
  }

  void wakeEveryone() {
    lineRead_.notify_all();
    frontDone_.notify_all();
    roomMade_.notify_all();
  }

  const std::size_t maxLines_;
  const GlyphLineHandler& handle_;
  std::mutex mutex_;
  std::condition_variable lineRead_, frontDone_, roomMade_;
  std::deque<Line> lines_;      // in flight, oldest first
  std::size_t handedOut_ = 0;   // the first lines_ already given to a worker
  std::size_t bytes_ = 0;       // of the lines in flight
  bool inputEnded_ = false;
  std::exception_ptr failure_;
};

// One thread: each line handled and written before the next is read.
bool forEachLineInTurn(std::istream& in, std::ostream& out, std::ostream& err, const GlyphLineHandler& handle) {
  bool allOk = true;
  LineReader reader(in);
  std::string text;
  for (long number = 1;; ++number) {
    const LineRead read = reader.next(text);
    if (read == LineRead::End) return allOk;
    const GlyphLineOutput output = handle(0, number, text, read);
    out << output.out;
    err << output.err;
    allOk = allOk && output.ok;
  }
}

}  // namespace

bool forEachLineInParallel(std::istream& in, std::ostream& out, std::ostream& err, int jobs,
                           const GlyphLineHandler& handle) {
  if (jobs == 1) return forEachLineInTurn(in, out, err, handle);
  return LinePipeline(jobs, handle).run(in, out, err, jobs);
}
