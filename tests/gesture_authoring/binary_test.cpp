// The spellstride binary on a copy of the shipped assets with a damaged or odd template file,
// each run a process of its own, so the template store loads the file from the start.
#include "authoring_fixture.h"

#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <functional>
#include <sstream>

namespace authoring_test {
namespace {

using nlohmann::json;

std::string Text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct BinaryTest : ::testing::Test {
  BinaryTest() { fs::copy(SPELLSTRIDE_ASSETS_DIR, root, fs::copy_options::recursive); }

  // The shipped template file with one edit, written compact as the game writes it.
  void editTemplates(const std::function<void(json& fields)>& edit) {
    json document = json::parse(Text(file));
    edit(document["fields"]);
    std::ofstream(file) << document.dump();
  }
  // Runs the game with these arguments and returns its exit code; `printed` gets both streams.
  int run(const std::string& arguments, std::string& printed) {
    const std::string command = std::string(SPELLSTRIDE_BINARY) + " --assets " + root.string() + " --data-dir " +
                                (dir / "data").string() + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    printed.clear();
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) printed.append(buffer, n);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  test_support::TempDir dir;
  fs::path root = dir / "assets";
  fs::path file = root / "Resources" / "GesturesData.json";
};

TEST_F(BinaryTest, QuittingTheAuthoringSceneAfterADamagedLoadLeavesTheFileByteForByte) {
  editTemplates([](json& f) { f["RawTemplates"][3]["Points"][5]["StrokeIndex"] = "x"; });
  const std::string before = Text(file);
  std::string printed;
  EXPECT_EQ(run("--scene GlyphAuthoring --headless --frames 3", printed), 1) << printed;
  EXPECT_EQ(Text(file), before);
  EXPECT_NE(printed.find("RawTemplates[3].Points[5].StrokeIndex: expected a 32-bit whole number"), std::string::npos)
      << printed;
  // Once as the scene loads, once as it quits.
  EXPECT_EQ(Count(printed, "GesturesData: Resources/GesturesData is damaged; the template lists stay empty\n"), 1u)
      << printed;
  EXPECT_EQ(Count(printed,
                  "GesturesData: the templates are not saved, as Resources/GesturesData is damaged; the "
                  "file is left as it is\n"),
            1u)
      << printed;
}

TEST_F(BinaryTest, ATemplateWithoutPointsIsSkippedAndTheGameAndTheAuthoringSceneStillRecognise) {
  const std::size_t shipped = json::parse(Text(file))["fields"]["RawTemplates"].size();
  editTemplates([](json& f) {
    for (const char* list : {"RawTemplates", "ProceedTemplates"})
      f[list].insert(f[list].begin(), json::object({{"Name", "Frost"}, {"Points", json::array()}}));
  });
  const std::string warning =
      "warning: GesturesData: Resources/GesturesData: templates without points are skipped, as no drawing can be "
      "compared with them: RawTemplates[0] \"Frost\"";
  std::string printed;
  EXPECT_EQ(run("--headless --autoplay --levels 1", printed), 0) << printed;
  EXPECT_NE(printed.find("level 0: won"), std::string::npos) << printed;
  EXPECT_EQ(Count(printed, warning), 1u) << printed;

  // The authoring scene starts recognising: one V drawn, then quit, which saves.
  json script = json::array();
  const std::vector<glm::vec2> vee = Vee();
  script.push_back({{"frame", 1}, {"press", {vee[0].x, vee[0].y}}});
  for (std::size_t i = 1; i < vee.size(); ++i) script.push_back({{"frame", i + 1}, {"move", {vee[i].x, vee[i].y}}});
  script.push_back({{"frame", vee.size() + 1}, {"release", true}});
  script.push_back({{"frame", vee.size() + 2}, {"key", "Space"}});
  std::ofstream(dir / "script.json") << script.dump();
  EXPECT_EQ(run("--scene GlyphAuthoring --headless --input " + (dir / "script.json").string(), printed), 0) << printed;
  EXPECT_NE(printed.find("Recognized: "), std::string::npos) << printed;
  EXPECT_EQ(Count(printed, warning), 1u) << printed;
  // What could never be recognised against is not written back.
  const json saved = json::parse(Text(file))["fields"];
  EXPECT_EQ(saved["RawTemplates"].size(), shipped);
  EXPECT_EQ(saved["ProceedTemplates"].size(), shipped);
}

}  // namespace
}  // namespace authoring_test
