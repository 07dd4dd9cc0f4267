// The glyph tool's files and lines: template files in either form, drawings one JSON object a
// line, and the JSON written back.
#pragma once

#include "spellstride/gesture/GestureTemplate.h"
#include "spellstride/gesture/IRecognizer.h"
#include "spellstride/gesture/ReadResult.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// A "GesturesData" asset file (its RawTemplates, the list the game recognises against) or a
// plain array of {"name": ..., "points": [[x, y, stroke], ...]} records.
ReadResult<std::vector<GestureTemplate>> readGlyphTemplates(const std::string& path);

struct GlyphDrawing {
  nlohmann::json id;  // null when the line gives none
  PointList points;
};

// {"points": [[x, y, stroke], ...], "id": ...}; a point may leave out its stroke (0), and a
// coordinate may be null or "NaN", "Infinity", "-Infinity".
ReadResult<GlyphDrawing> readGlyphDrawing(const std::string& line);

// [[x, y, stroke], ...] with the shortest floats that read back exactly.
nlohmann::json glyphPointsJson(const PointList& points);
// {"id": ..., "name": ... or null, "value": ...}
nlohmann::json glyphResultJson(const nlohmann::json& id, const RecognitionResult& result);
