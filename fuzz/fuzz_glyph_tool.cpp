// Fuzzes the glyph tool's input lines and template files: the first byte picks the command and
// its options, the rest is standard input, or for choice 8 the template file that is listed.
// Otherwise the templates are one per glyph from the shipped file, so every run recognises
// against real shapes without reading 160 KB each time.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/glyph_command.h"
#include "scratch_dir.h"
#include "spellstride/gesture/GesturesDataFields.h"

namespace {

// A plain template array holding the first template of each name.
nlohmann::json firstTemplateOfEachName() {
  std::ifstream shipped(std::string(SPELLSTRIDE_ASSETS_DIR) + "/Resources/GesturesData.json");
  const auto read = ReadGesturesDataDocument(nlohmann::json::parse(shipped));
  if (!read) std::abort();
  nlohmann::json out = nlohmann::json::array();
  std::vector<std::string> seen;
  for (const GestureTemplate& t : read.Value->RawTemplates) {
    if (std::find(seen.begin(), seen.end(), t.Name) != seen.end()) continue;
    seen.push_back(t.Name);
    nlohmann::json points = nlohmann::json::array();
    for (const DollarPoint& p : *t.Points) points.push_back({p.Point.x, p.Point.y, p.StrokeIndex});
    out.push_back({{"name", t.Name}, {"points", points}});
  }
  return out;
}

const ScratchDir& scratch() {
  static const ScratchDir dir;
  return dir;
}

const std::string& templatesFile() {
  static const std::string file = scratch().write("templates.json", firstTemplateOfEachName().dump()).string();
  return file;
}

std::vector<std::string> commandFor(std::uint8_t choice) {
  const std::string& templates = templatesFile();
  switch (choice % 9) {
    case 0: return {"recognize", "--templates", templates};
    case 1: return {"recognize", "--templates", templates, "--literal"};
    case 2: return {"recognize", "--templates", templates, "--recognizer", "dollarP"};
    case 3: return {"recognize", "--templates", templates, "--recognizer", "dollarP", "--n", "1"};
    case 4: return {"normalize"};
    case 5: return {"normalize", "--recognizer", "dollarP", "--step", "SCALED"};
    case 6: return {"normalize", "--n", "1024", "--step", "ROTATED"};
    case 7: return {"list", "--templates", templates};
    default: return {"list", "--templates", (scratch().path() / "input.json").string()};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const bool templateFile = data[0] % 9 == 8;
  if (templateFile) scratch().write("input.json", rest);
  std::istringstream in(templateFile ? "" : rest);
  std::ostringstream out;
  std::ostringstream err;
  const int code = runGlyphCommand(commandFor(data[0]), in, out, err);
  // The arguments are good, so 2 is a fault, except for a bad template file.
  if (code != 0 && code != 1 && !(templateFile && code == 2)) __builtin_trap();
  return 0;
}
