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
// The next line, without its '\n', in `line`. A line longer than `limit` bytes is passed over
// to its end without being kept (TooLong), so no line takes more memory than the limit.
LineRead readLine(std::istream& in, std::string& line, std::size_t limit = kMaxLineBytes);

// [[x, y, stroke], ...] with the shortest floats that read back exactly.
nlohmann::json glyphPointsJson(const PointList& points);
// {"id": ..., "name": ... or null, "value": ...}
nlohmann::json glyphResultJson(const nlohmann::json& id, const RecognitionResult& result);
