// Reading template files and drawing lines for the glyph tool, writing its results.
#include "app/glyph_io.h"

#include "engine/core/json_text.h"
#include "engine/storage/file_store.h"
#include "engine/storage/platform_error.h"
#include "spellstride/gesture/GesturesDataFields.h"
#include "spellstride/gesture/JsonNumbers.h"

#include <algorithm>
#include <istream>

namespace {

using engine::quoteJson;
using nlohmann::json;

// [[x, y, stroke], ...]; `where` names the list in messages.
ReadResult<PointList> readPointArrays(const json& points, const std::string& where) {
  using Result = ReadResult<PointList>;
  if (!points.is_array()) return Result::Fail(where + ": expected [[x, y, stroke], ...], got " + quoteJson(points));
  // The count is checked before anything is reserved, so an oversized list is refused without room
  // being made for it. Exactly kMaxDrawingPoints points still pass.
  if (points.size() > kMaxDrawingPoints)
    return Result::Fail(where + ": " + std::to_string(points.size()) + " points, more than " +
                        std::to_string(kMaxDrawingPoints));
  PointList list;
  list.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const json& p = points[i];
    const std::string at = where + "[" + std::to_string(i) + "]";
    // [3, 4] and [3, 4, 1] pass; [3] and [3, 4, 1, 0] do not. The first bad point fails the whole
    // list, so a caller never gets part of a drawing.
    if (!p.is_array() || p.size() < 2 || p.size() > 3)
      return Result::Fail(at + ": expected [x, y, stroke], got " + quoteJson(p));
    const auto x = FloatFromJson(p[0]);
    const auto y = FloatFromJson(p[1]);
    if (!x || !y) return Result::Fail(at + ": expected numbers for x and y, got " + quoteJson(p));
    // A missing stroke becomes 0, while one that is present but unreadable leaves this empty and
    // fails below.
    const auto stroke = p.size() == 3 ? Int32FromJson(p[2]) : std::optional<std::int32_t>(0);
    if (!stroke) return Result::Fail(at + ": expected a 32-bit whole stroke number, got " + quoteJson(p[2]));
    list.emplace_back(*x, *y, *stroke);
  }
  return Result::Ok(std::move(list));
}

// Expects an array, which the caller has checked. Messages build up from the inside: a bad sixth
// point in the third record reads "[2].points[5]: ...", and the caller puts the path in front.
ReadResult<std::vector<GestureTemplate>> readPlainTemplates(const json& records) {
  using Result = ReadResult<std::vector<GestureTemplate>>;
  std::vector<GestureTemplate> templates;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const json& r = records[i];
    const std::string at = "[" + std::to_string(i) + "]";
    // The order of these tests matters: indexing a const object by a key it lacks is undefined, so
    // contains() has to come before r["name"].
    if (!r.is_object() || !r.contains("name") || !r["name"].is_string() || !r.contains("points"))
      return Result::Fail(at + ": expected {\"name\": ..., \"points\": [[x, y, stroke], ...]}, got " + quoteJson(r));
    auto points = readPointArrays(r["points"], at + ".points");
    if (!points) return Result::Fail(points.Error);
    templates.emplace_back(r["name"].get<std::string>(), std::move(*points.Value));
  }
  return Result::Ok(std::move(templates));
}

}  // namespace

ReadResult<std::vector<GestureTemplate>> readGlyphTemplates(const std::string& path) {
  using Result = ReadResult<std::vector<GestureTemplate>>;
  std::string text;
  try {
    text = engine::readTextFile(path);
  } catch (const engine::PlatformError& e) {
    return Result::Fail(e.what());
  }
  std::string why;
  const auto document = engine::parseJson(text, &why);
  if (!document) return Result::Fail(path + ": " + why);
  // The top level alone decides the form: an array is the plain list, and anything else goes to
  // the asset reader, which reports what does not fit.
  if (document->is_array()) {
    auto plain = readPlainTemplates(*document);
    if (!plain) return Result::Fail(path + ": " + plain.Error);
    // The same rule as the game's: a template without points is skipped, with a warning.
    SkipTemplatesWithoutPoints(*plain.Value, nullptr, path, "");
    return plain;
  }
  auto data = ReadGesturesDataDocument(*document);
  if (!data) return Result::Fail(path + ": " + data.Error);
  SkipTemplatesWithoutPoints(data.Value->RawTemplates, nullptr, path, "RawTemplates");
  return Result::Ok(std::move(data.Value->RawTemplates));
}

ReadResult<GlyphDrawing> readGlyphDrawing(const std::string& line) {
  using Result = ReadResult<GlyphDrawing>;
  std::string why;
  auto parsed = engine::parseJson(line, &why);
  if (!parsed) return Result::Fail(why);
  // Not const, so that the id can be moved out. It may be any JSON value and goes back unchanged
  // with the result; an explicit null counts as no id.
  json& j = *parsed;
  if (!j.is_object() || !j.contains("points")) return Result::Fail("expected {\"points\": [[x, y, stroke], ...]}");
  GlyphDrawing drawing;
  if (j.contains("id")) drawing.id = std::move(j["id"]);
  auto points = readPointArrays(j["points"], "points");
  if (!points) return Result::Fail(points.Error);
  drawing.points = std::move(*points.Value);
  return Result::Ok(std::move(drawing));
}

// With a limit of 4, "abcdef\nxy\n" gives TooLong, then "xy", then End. An empty line in the
// middle is a Line with empty text, so callers must go by the return value and not by the text.
LineRead LineReader::next(std::string& line) {
  line.clear();
  bool tooLong = false;
  for (;;) {
    const std::size_t end = text_.find('\n', at_);
    const std::size_t stop = end == std::string::npos ? text_.size() : end;
    // Counts what earlier blocks left in the line plus this piece, before appending, so the line
    // never grows past the limit. Once set, tooLong must stay set until the '\n': the line is
    // empty again, and its tail alone could fit.
    if (!tooLong && line.size() + (stop - at_) > limit_) {
      tooLong = true;
      line.clear();
    }
    if (!tooLong) line.append(text_, at_, stop - at_);
    if (end != std::string::npos) {
      at_ = end + 1;
      return tooLong ? LineRead::TooLong : LineRead::Line;
    }
    // Everything left in the block is now in the line or dropped. at_ is an index into text_, so
    // the two are reset together before the next block is added.
    text_.clear();
    at_ = 0;
    if (!refill()) break;
  }
  if (tooLong) return LineRead::TooLong;
  // The last line may lack its '\n'. When the input does end in one, nothing is left here and no
  // extra empty line is reported.
  return line.empty() ? LineRead::End : LineRead::Line;
}

bool LineReader::refill() {
  char block[1 << 16];
  // Reads from the buffer directly, so the stream's own state flags are not updated; only the
  // count tells the end. A stream without a buffer reads as empty.
  const std::streamsize got = in_.rdbuf() ? in_.rdbuf()->sgetn(block, sizeof block) : 0;
  text_.append(block, static_cast<std::size_t>(std::max<std::streamsize>(got, 0)));
  return got > 0;
}

json glyphPointsJson(const PointList& points) {
  json list = json::array();
  for (const DollarPoint& p : points) list.push_back({FloatToJson(p.Point.x), FloatToJson(p.Point.y), p.StrokeIndex});
  return list;
}

json glyphResultJson(const json& id, const RecognitionResult& result) {
  // Both branches must be json for the conditional to compile; without a name the key is still
  // written, as null.
  json line = {{"name", result.Name ? json(*result.Name) : json(nullptr)}, {"value", FloatToJson(result.Value)}};
  if (!id.is_null()) line["id"] = id;
  return line;
}
