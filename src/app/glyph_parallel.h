// The glyph tool's lines handled on several threads, written back in input order.
#pragma once

#include "app/glyph_io.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

// What one line writes: to standard output, to standard error, and whether it went well.
struct GlyphLineOutput {
  std::string out, err;
  bool ok = true;
};

// How many lines may be in flight per thread: read, not yet written.
inline constexpr std::size_t kGlyphLinesInFlightPerJob = 64;

// handle(worker, number, line, read) for every line of `in` (numbered from 1), on `jobs` threads
// (jobs >= 1; with 1, on the calling thread); worker is the thread's index below jobs, so each
// can keep its own recognisers, and `read` says whether the line was too long to keep. Each
// line's output is written by the calling thread in input order as soon as it and the lines
// before it are done; a bounded number of lines is in flight at once. Returns whether every
// line was ok; an exception of `handle` (or of reading) ends the run and is rethrown.
using GlyphLineHandler =
    std::function<GlyphLineOutput(int worker, long number, const std::string& line, LineRead read)>;
bool forEachLineInParallel(std::istream& in, std::ostream& out, std::ostream& err, int jobs,
                           const GlyphLineHandler& handle);
