// Reading and writing the template lists of the "GesturesData" asset.
#include "spellstride/gesture/GesturesDataFields.h"

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "spellstride/gesture/JsonNumbers.h"

namespace {

using nlohmann::json;

// Thrown inside this file only and turned into the reader's message at its boundary.
struct Damaged {
  std::string message;
};

// The message starts with the place, so a bad name in the third raw template begins
// "RawTemplates[2].Name: expected a string".
[[noreturn]] void Fail(const std::string& where, const std::string& expected, const json& got) {
  throw Damaged{where + ": expected " + expected + ", got " + engine::quoteJson(got)};
}

// Hands back the reference it was given, so a check can wrap the value at the point of use.
const json& Expect(const json& j, bool ok, const std::string& where, const std::string& expected) {
  if (!ok) Fail(where, expected, j);
  return j;
}

// The value of `key`, or null when the object has none.
const json& Member(const json& object, const char* key) {
  // Static, so the returned reference stays valid after the call. An absent key and an explicit
  // null look the same to callers.
  static const json none;
  const auto it = object.find(key);
  return it == object.end() ? none : *it;
}

// Without this a misspelt optional key would pass as absent: "Strokeindex" would quietly give
// stroke 0. Callers check that the value is an object first.
void RejectUnknownKeys(const json& object, std::initializer_list<std::string_view> known, const std::string& where) {
  for (const auto& [key, value] : object.items()) {
    bool listed = false;
    for (const std::string_view k : known) listed = listed || key == k;
    if (!listed) throw Damaged{where + ": unknown field \"" + key + "\""};
  }
}

float ReadFloat(const json& j, const std::string& where) {
  const std::optional<float> value = FloatFromJson(j);
  if (!value) Fail(where, "a number", j);
  return *value;
}

std::int32_t ReadInt32(const json& j, const std::string& where) {
  const std::optional<std::int32_t> value = Int32FromJson(j);
  if (!value) Fail(where, "a 32-bit whole number", j);
  return *value;
}

// Point is required, as a missing one arrives as null and fails the array test. StrokeIndex is
// optional and falls back to 0.
DollarPoint ReadPoint(const json& j, const std::string& where) {
  Expect(j, j.is_object(), where, "{\"Point\": [x, y], \"StrokeIndex\": n}");
  RejectUnknownKeys(j, {"Point", "StrokeIndex"}, where);
  const json& point = Member(j, "Point");
  // The size test also makes the indexing of point[0] and point[1] below valid.
  Expect(point, point.is_array() && point.size() == 2, where + ".Point", "[x, y]");
  const json& stroke = Member(j, "StrokeIndex");
  return DollarPoint(ReadFloat(point[0], where + ".Point[0]"), ReadFloat(point[1], where + ".Point[1]"),
                     stroke.is_null() ? 0 : ReadInt32(stroke, where + ".StrokeIndex"));
}

// Null is refused here; a template without Points is handled by ReadTemplates before it calls
// this.
PointList ReadPoints(const json& j, const std::string& where) {
  Expect(j, j.is_array(), where, "a list of points");
  PointList points;
  points.reserve(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) points.push_back(ReadPoint(j[i], where + "[" + std::to_string(i) + "]"));
  return points;
}

std::vector<GestureTemplate> ReadTemplates(const json& j, const std::string& where) {
  // A missing or null list counts as empty, not as damage.
  if (j.is_null()) return {};
  Expect(j, j.is_array(), where, "a list of templates");
  std::vector<GestureTemplate> templates;
  templates.reserve(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    const std::string at = where + "[" + std::to_string(i) + "]";
    const json& t = Expect(j[i], j[i].is_object(), at, "{\"Name\": ..., \"Points\": [...]}");
    RejectUnknownKeys(t, {"Name", "Points"}, at);
    // A missing Name is null and fails the string test, while an empty string is accepted.
    const json& name = Expect(Member(t, "Name"), Member(t, "Name").is_string(), at + ".Name", "a string");
    const json& points = Member(t, "Points");
    // A template without points keeps its place in the list, so entry i still matches entry i of
    // the other list. SkipTemplatesWithoutPoints can drop such entries later.
    templates.emplace_back(name.get<std::string>(),
                           points.is_null() ? PointList() : ReadPoints(points, at + ".Points"));
  }
  return templates;
}

// Reads the two lists independently and does not compare them; ListsOutOfStep does that. When x is
// absent or null, the default from GesturesDataFields stays.
GesturesDataFields ReadFields(const json& fields) {
  Expect(fields, fields.is_object(), "fields", "an object");
  RejectUnknownKeys(fields, {"RawTemplates", "ProceedTemplates", "x"}, "fields");
  GesturesDataFields data;
  data.RawTemplates = ReadTemplates(Member(fields, "RawTemplates"), "RawTemplates");
  data.ProceedTemplates = ReadTemplates(Member(fields, "ProceedTemplates"), "ProceedTemplates");
  const json& x = Member(fields, "x");
  if (!x.is_null()) data.x = Expect(x, x.is_string(), "x", "a string").get<std::string>();
  return data;
}

}  // namespace

// All or nothing: the first fault abandons the partly built data. Only Damaged becomes a failed
// result; other exceptions pass through to the caller.
ReadResult<GesturesDataFields> ReadGesturesDataFields(const json& fields) {
  try {
    return ReadResult<GesturesDataFields>::Ok(ReadFields(fields));
  } catch (const Damaged& e) {
    return ReadResult<GesturesDataFields>::Fail(e.message);
  }
}

json WriteGesturesDataFields(const GesturesDataFields& data) {
  return {{"RawTemplates", WriteGestureTemplates(data.RawTemplates)},
          {"ProceedTemplates", WriteGestureTemplates(data.ProceedTemplates)},
          {"x", data.x}};
}

ReadResult<GesturesDataFields> ReadGesturesDataDocument(const json& document) {
  const std::string envelope = "{\"type\": \"GesturesData\", \"fields\": {...}}";
  // Only these two members are checked, so further keys beside them are ignored, unlike unknown
  // keys inside fields.
  if (!document.is_object() || Member(document, "type") != json(GesturesDataTypeName) ||
      !Member(document, "fields").is_object())
    return ReadResult<GesturesDataFields>::Fail("expected " + envelope + ", got " + engine::quoteJson(document));
  return ReadGesturesDataFields(Member(document, "fields"));
}

json WriteGesturesDataDocument(const GesturesDataFields& data) {
  return {{"type", GesturesDataTypeName}, {"fields", WriteGesturesDataFields(data)}};
}

// The caller's where opens each place in a message, which lets the asset codec pass its own field
// name.
ReadResult<std::vector<GestureTemplate>> ReadGestureTemplates(const json& templates, const std::string& where) {
  try {
    return ReadResult<std::vector<GestureTemplate>>::Ok(ReadTemplates(templates, where));
  } catch (const Damaged& e) {
    return ReadResult<std::vector<GestureTemplate>>::Fail(e.message);
  }
}

json WriteGestureTemplates(const std::vector<GestureTemplate>& templates) {
  // Starts as an array so that no templates are written as [] and not as null.
  json list = json::array();
  for (const GestureTemplate& t : templates)
    list.push_back({{"Name", t.Name}, {"Points", WriteDollarPoints(*t.Points)}});
  return list;
}

ReadResult<PointList> ReadDollarPoints(const json& points, const std::string& where) {
  try {
    return ReadResult<PointList>::Ok(ReadPoints(points, where));
  } catch (const Damaged& e) {
    return ReadResult<PointList>::Fail(e.message);
  }
}

json WriteDollarPoints(const PointList& points) {
  json list = json::array();
  for (const DollarPoint& p : points)
    list.push_back({{"Point", {FloatToJson(p.Point.x), FloatToJson(p.Point.y)}}, {"StrokeIndex", p.StrokeIndex}});
  return list;
}

// An empty result means the lists agree. Only lengths and names are compared, not points, and only
// the first difference is reported.
std::string ListsOutOfStep(const GesturesDataFields& data) {
  const auto& raw = data.RawTemplates;
  const auto& processed = data.ProceedTemplates;
  const std::string fault = "RawTemplates and ProceedTemplates are out of step: ";
  // Equal lengths must be settled first, because the loop below indexes both lists with one
  // counter.
  if (raw.size() != processed.size())
    return fault + std::to_string(raw.size()) + " entries against " + std::to_string(processed.size());
  for (std::size_t i = 0; i < raw.size(); ++i)
    if (raw[i].Name != processed[i].Name)
      return fault + "entry " + std::to_string(i) + " is " + engine::quoteJson(raw[i].Name) + " in one and " +
             engine::quoteJson(processed[i].Name) + " in the other";
  return {};
}

// Emptiness is judged by templates alone; aligned just loses the same places. It must therefore be
// at least as long as templates, or the erase would go past its end.
void SkipTemplatesWithoutPoints(std::vector<GestureTemplate>& templates, std::vector<GestureTemplate>* aligned,
                                const std::string& where, const std::string& list) {
  std::vector<std::size_t> empty;
  for (std::size_t i = 0; i < templates.size(); ++i)
    if (templates[i].Points->empty()) empty.push_back(i);
  if (empty.empty()) return;
  // Built before anything is erased, so the places and names in the warning are those of the list
  // as it was passed in.
  std::string named;
  for (const std::size_t i : empty)
    named += (named.empty() ? "" : ", ") + list + "[" + std::to_string(i) + "] " + engine::quoteJson(templates[i].Name);
  engine::log::warning(where +
                       ": templates without points are skipped, as no drawing can be compared with them: " + named);
  // From the back, so the places still to drop stay where they were.
  for (auto i = empty.rbegin(); i != empty.rend(); ++i) {
    // With places 1 and 3 empty, 3 goes first and then 1; the other way round, the entry from
    // place 3 would already sit at 2.
    const auto at = static_cast<std::ptrdiff_t>(*i);
    templates.erase(templates.begin() + at);
    if (aligned) aligned->erase(aligned->begin() + at);
  }
}
