// The glyph tool's lines on several threads: written in input order while the input is still
// being read, never more than a window of them in flight, and a thrown error brought back to
// the caller instead of ending the process.
#include "app/glyph_parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// Output that counts its lines, safe to look at from the reading thread.
class CountingOutput : public std::streambuf {
 public:
  std::atomic<long> lines{0};
  std::string text;  // written by one thread only

 protected:
  int_type overflow(int_type c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    text.push_back(traits_type::to_char_type(c));
    if (c == '\n') ++lines;
    return c;
  }
};

// Input that hands out one line a read and notes, for each line, how many output lines had
// been written by the time it was asked for.
class LineByLineInput : public std::streambuf {
 public:
  LineByLineInput(long count, const CountingOutput& output) : count_(count), output_(output) {}
  std::vector<long> writtenBefore;  // [k]: output lines written when line k + 1 was read

 protected:
  std::streamsize xsgetn(char* into, std::streamsize size) override {
    if (next_ > count_) return 0;
    writtenBefore.push_back(output_.lines.load());
    const std::string line = std::to_string(next_++) + "\n";
    const auto n = std::min<std::streamsize>(size, static_cast<std::streamsize>(line.size()));
    line.copy(into, static_cast<std::size_t>(n));
    return n;
  }

 private:
  long count_;
  long next_ = 1;
  const CountingOutput& output_;
};

GlyphLineOutput Echo(long number, const std::string& line) {
  return {std::to_string(number) + ":" + line + "\n", line.size() % 3 == 0 ? "odd " + line + "\n" : "", true};
}

TEST(GlyphParallel, LinesAreWrittenInOrderAsTheyAreDoneWithABoundedWindow) {
  constexpr long kLines = 2000;
  for (const int jobs : {1, 2, 7}) {
    CountingOutput output;
    LineByLineInput input(kLines, output);
    std::istream in(&input);
    std::ostream out(&output);
    std::ostringstream err;
    const bool ok = forEachLineInParallel(in, out, err, jobs, [](int, long number, const std::string& line, LineRead) {
      return Echo(number, line);
    });
    EXPECT_TRUE(ok);
    std::string expected, expectedErr;
    for (long k = 1; k <= kLines; ++k) {
      const GlyphLineOutput o = Echo(k, std::to_string(k));
      expected += o.out;
      expectedErr += o.err;
    }
    EXPECT_EQ(output.text, expected) << jobs << " jobs";
    EXPECT_EQ(err.str(), expectedErr) << jobs << " jobs";
    // Line k is read only once all but a window of the lines before it are done, and the done
    // ones are written while the next window is read.
    const long window = jobs == 1 ? 1 : static_cast<long>(kGlyphLinesInFlightPerJob) * jobs;
    ASSERT_EQ(input.writtenBefore.size(), std::size_t(kLines));
    for (long k = 1; k <= kLines; ++k)
      ASSERT_GE(input.writtenBefore[static_cast<std::size_t>(k - 1)], k - 1 - 2 * window)
          << "line " << k << ", " << jobs << " jobs";
  }
}

TEST(GlyphParallel, AnErrorThrownOnAWorkerReachesTheCaller) {
  for (const int jobs : {1, 4}) {
    std::istringstream in(std::string(500, '\n'));
    std::ostringstream out, err;
    const auto handle = [](int, long number, const std::string&, LineRead) {
      if (number == 300) throw std::bad_alloc();
      return GlyphLineOutput{std::to_string(number) + "\n", "", true};
    };
    EXPECT_THROW(forEachLineInParallel(in, out, err, jobs, handle), std::bad_alloc) << jobs << " jobs";
    std::string before;
    for (long k = 1; k < 300 && before.size() < out.str().size(); ++k) before += std::to_string(k) + "\n";
    EXPECT_EQ(out.str(), before) << "only whole lines, in order";
  }
}

}  // namespace
