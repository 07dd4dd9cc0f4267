// The authoring scene through the headless host with a script of input events, as
// `spellstride --scene GlyphAuthoring --headless --input FILE` runs it.
#include "authoring_fixture.h"

#include "app/headless_host.h"
#include "app/host_options.h"
#include "app/input_script.h"
#include "spellstride/gesture/GesturesData.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace authoring_test {
namespace {

using nlohmann::json;

// Events one frame apart, from frame 1.
struct Script {
  // Starts as an array, so a script with no events is still written as [] and not as null.
  json events = json::array();
  // The frame number comes from the count before the push: the first event gets frame 1, the
  // fourth frame 4. A "frame" set by the caller would be overwritten.
  void add(json event) {
    event["frame"] = static_cast<int>(events.size()) + 1;
    events.push_back(std::move(event));
  }
  void click(glm::vec2 at) {
    add({{"press", {at.x, at.y}}});
    add({{"release", true}});
  }
  // Needs at least one point. A drawing of n points takes n + 2 frames, the last for the Space
  // that finishes it, so the 21 points of Vee() take 23.
  void stroke(const std::vector<glm::vec2>& points) {
    add({{"press", {points[0].x, points[0].y}}});
    for (std::size_t i = 1; i < points.size(); ++i) add({{"move", {points[i].x, points[i].y}}});
    add({{"release", true}});
    add({{"key", "Space"}});
  }
};

struct HostTest : ::testing::Test {
  HostTest() { registerGameTypes(); }
  // Plays the events inside the test's own process, so a LogCapture in the test sees what the host
  // logs.
  int run(const json& events, std::string& printed) {
    // The temporary stream closes at the end of this statement, so the script is whole on disk
    // before the host opens it.
    std::ofstream(scriptFile) << events.dump();
    std::string error;
    const auto options = parseHostOptions(
        {"--scene", "GlyphAuthoring", "--headless", "--assets", root.string(), "--input", scriptFile.string()}, error);
    EXPECT_TRUE(options) << error;
    std::ostringstream out;
    const int code = runHeadless(*options, out);
    printed = out.str();
    return code;
  }

  test_support::TempDir dir;
  // Members are built in declaration order, so `dir` has to stand above this one.
  fs::path root = [this] {
    CopyAssets(dir / "assets");
    return dir / "assets";
  }();
  fs::path scriptFile = dir / "script.json";
};

TEST_F(HostTest, AScriptRecordsTemplatesThatTheQuitSavesIntoTheFile) {
  Script s;
  s.click({190, 1840});  // the template mode button
  s.click({540, 1695});  // the name field
  s.add({{"text", "Frost"}});
  s.add({{"key", "Enter"}});
  s.stroke(Vee());
  s.stroke(Vee({20, -30}));
  std::string printed;
  EXPECT_EQ(run(s.events, printed), 0) << printed;
  // The two clicks make 4 events, the text and Enter 2, and the strokes 23 each: 52 events, so a
  // run of 53 frames.
  EXPECT_NE(printed.find("ran " + std::to_string(s.events.size() + 1) + " frames"), std::string::npos) << printed;
  EXPECT_NE(printed.find(", 0 errors"), std::string::npos) << printed;

  // A store of its own has to read the file from disk, with nothing kept from the host's run.
  engine::AssetStore saved(root);
  const auto asset = saved.resource<GesturesData>("GesturesData");
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(Names(asset->RawTemplates), (std::vector<std::string>{"Frost", "Frost"}));
  EXPECT_EQ(Names(asset->ProceedTemplates), Names(asset->RawTemplates));
  // The first point of Vee(), screen (300, 1300), is stored at half of each coordinate.
  EXPECT_EQ(asset->RawTemplates[0].Points->front(), DollarPoint(150, 650, 0));  // canvas pixels
}

TEST_F(HostTest, ABadScriptIsRefusedWithItsPlaceNamed) {
  engine::LogCapture log;
  // The messages count events from 0 though frames count from 1: in the third case the second
  // event lacks a coordinate and is called event 1.
  const struct {
    json events;
    const char* says;
  } cases[] = {
      {json::object(), "expected a JSON array of events"},
      {json::array({{{"frame", 0}, {"release", true}}}), "event 0: \"frame\" must be a whole number from 1"},
      {json::array({{{"frame", 1}, {"release", true}}, {{"frame", 2}, {"press", {1}}}}),
       "event 1: \"press\" needs [x, y]"},
      {json::array({{{"frame", 1}, {"key", "F1"}}}), "\"key\" must be Space, G, H, P, Escape, Enter or Backspace"},
      {json::array({{{"frame", 1}, {"tap", {1, 2}}}}), "unknown action \"tap\""},
      {json::array({{{"frame", 1}, {"press", {1, 2}}, {"release", true}}}), "one action per event"},
  };
  for (const auto& c : cases) {
    // Emptied for each case, as exactly one error per case is expected below.
    log.clear();
    std::string printed;
    EXPECT_EQ(run(c.events, printed), 1) << c.says;
    const auto errors = log.texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << c.says;
    EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
    EXPECT_TRUE(errors[0].starts_with("HOST: input script ")) << errors[0];
  }
}

}  // namespace
}  // namespace authoring_test
