// The glyph tool's files and lines: template files in either form, drawings one JSON object a
// line, and the JSON written back.
#pragma once

#include "spellstride/gesture/GestureTemplate.h"
#include "spellstride/gesture/IRecognizer.h"
#include "spellstride/gesture/ReadResult.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

// Far more than a finger draws in minutes at a point a frame; a longer list is refused before
// any recogniser copies it.
inline constexpr std::size_t kMaxDrawingPoints = 100'000;
// Room for kMaxDrawingPoints points in their longest spelling, and an id.
inline constexpr std::size_t kMaxLineBytes = 16 * 1024 * 1024;

// A "GesturesData" asset file (its RawTemplates, the list the game recognises against) or a
// plain array of {"name": ..., "points": [[x, y, stroke], ...]} records.
ReadResult<std::vector<GestureTemplate>> readGlyphTemplates(const std::string& path);

struct GlyphDrawing {
  nlohmann::json id;  // null when the line gives none
  PointList points;
};

// {"points": [[x, y, stroke], ...], "id": ...}; a point may leave out its stroke (0), and a
// coordinate may be null or "NaN", "Infinity", "-Infinity". At most kMaxDrawingPoints points.
ReadResult<GlyphDrawing> readGlyphDrawing(const std::string& line);

// How reading one line of standard input ended.
enum class LineRead { Line, TooLong, End };

// Lines of a stream without their '\n', read in large blocks: standard input synchronised
// with C stdio otherwise goes a character at a time, each behind the stream's lock once the
// process has threads. A line longer than `limit` bytes is passed over to its end without
// being kept (TooLong), so no line takes more memory than the limit.
class LineReader {
 public:
  explicit LineReader(std::istream& in, std::size_t limit = kMaxLineBytes) : in_(in), limit_(limit) {}
  LineRead next(std::string& line);

 private:
  bool refill();

  std::istream& in_;
  std::size_t limit_;
  std::string text_;
  std::size_t at_ = 0;
};

// [[x, y, stroke], ...] with the shortest floats that read back exactly.
nlohmann::json glyphPointsJson(const PointList& points);
// {"id": ..., "name": ... or null, "value": ...}
nlohmann::json glyphResultJson(const nlohmann::json& id, const RecognitionResult& result);
