// The content of the "GesturesData" asset, the two aligned template lists, and its JSON form.
// The asset class holds one of these; the engine's loader calls the readers and writers.
#pragma once

#include "spellstride/gesture/GestureTemplate.h"
#include "spellstride/gesture/ReadResult.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

struct GesturesDataFields {
  std::vector<GestureTemplate> RawTemplates;
  std::vector<GestureTemplate> ProceedTemplates;
  std::string x;  // kept for the file format; nothing reads it
};

inline constexpr std::string_view GesturesDataTypeName = "GesturesData";

// {"RawTemplates": [...], "ProceedTemplates": [...], "x": ""}: a template is
// {"Name": ..., "Points": [...]} and a point {"Point": [x, y], "StrokeIndex": 0}. A missing key
// leaves its field empty; an unknown key or a bad value fails with its place named.
ReadResult<GesturesDataFields> ReadGesturesDataFields(const nlohmann::json& fields);
nlohmann::json WriteGesturesDataFields(const GesturesDataFields& data);

// The whole asset file: {"type": "GesturesData", "fields": {...}}.
ReadResult<GesturesDataFields> ReadGesturesDataDocument(const nlohmann::json& document);
nlohmann::json WriteGesturesDataDocument(const GesturesDataFields& data);

// One template list, as either field holds it; `where` names the list in messages.
ReadResult<std::vector<GestureTemplate>> ReadGestureTemplates(const nlohmann::json& templates,
                                                              const std::string& where);
nlohmann::json WriteGestureTemplates(const std::vector<GestureTemplate>& templates);

// Empty when entry i of both lists is the same template (the same name) for every i; otherwise
// what is out of step. The store refuses such lists: removing a sample by its processed entry
// would take another raw one. Readers of the raw list alone need not care.
std::string ListsOutOfStep(const GesturesDataFields& data);

// Recognition resamples every template it compares with and fails on one without points, for
// every drawing: such templates are dropped, each with the entry at its place in `aligned` (a
// list in step with `templates`) when given. One warning names them all as `list`[i] "name".
void SkipTemplatesWithoutPoints(std::vector<GestureTemplate>& templates, std::vector<GestureTemplate>* aligned,
                                const std::string& where, const std::string& list);

// One point list, for files that keep templates in this form elsewhere.
ReadResult<PointList> ReadDollarPoints(const nlohmann::json& points, const std::string& where);
nlohmann::json WriteDollarPoints(const PointList& points);
