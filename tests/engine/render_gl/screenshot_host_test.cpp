// The screenshot command: its options, the numbered file names, and the PNGs a short run writes.
#include <gtest/gtest.h>

#include "../../support/temp_dir.h"
#include "app/host_options.h"
#include "app/screenshot_host.h"
#include "engine/backends/egl/egl_context.h"
#include "engine/render/image_codec.h"
#include "single_threaded_rasteriser.h"
#include "spellstride/shell/DataContainer.h"
#include "spellstride/shell/GameSettings.h"
#include "spellstride/shell/GlobalVariables.h"
#include "spellstride/shell/SceneController.h"
#include "spellstride/shell/UserPreferences.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace {

// The frame number is padded to six digits and goes in after a dash, before the last extension:
// run.1.png keeps its .1 and becomes run.1-000120.png. A name with no extension gets the number at
// its end.
TEST(ScreenshotHost, NumberedShotsKeepTheFolderAndExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"shot.png", "shot-000120.png"}, {"out/run.1.png", "out/run.1-000120.png"}, {"noext", "noext-000120"}};
  for (const auto& [given, expected] : cases) EXPECT_EQ(numberedShot(given, 120).string(), expected) << given;
}

TEST(ScreenshotHost, OptionsNeedAFileAndAPositiveInterval) {
  std::string error;
  const auto ok = parseHostOptions({"--screenshot", "a.png", "--every", "30", "--frames", "90"}, error);
  ASSERT_TRUE(ok.has_value()) << error;
  EXPECT_EQ(ok->screenshot, "a.png");
  EXPECT_EQ(ok->every, 30);
  // A flag without its value, an interval of zero and one that is not a number must each be
  // refused with a message.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--screenshot"}, {"--every", "0"}, {"--every", "x"}}) {
    // Emptied before each parse, so the message checked belongs to this list and not to the one
    // before.
    error.clear();
    EXPECT_FALSE(parseHostOptions(bad, error).has_value()) << bad.back();
    EXPECT_FALSE(error.empty());
  }
}

// Runs of the host in this process start from the game's first state, as a fresh process would.
class ScreenshotRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    // The context is made just to learn whether one can be had here, and is not kept for the test.
    if (!engine::EglContext::create(why)) GTEST_SKIP() << "no off-screen renderer here: " << why;
  }
};

TEST_F(ScreenshotRun, WritesTheLastFrameAndEveryKth) {
  test_support::TempDir dir;
  HostOptions options;
  options.scene = "Scenes/Level1";
  // With five frames and a shot every second one, frames 2 and 4 get numbered files, and frame 5,
  // the last, goes to the plain name.
  options.frames = 5;
  options.every = 2;
  options.screenshot = (dir.path() / "shot.png").string();
  options.dataDir = dir.path().string();
  options.assetsDir = SPELLSTRIDE_ASSETS_DIR;
  std::ostringstream out, err;
  ASSERT_EQ(runScreenshot(options, out, err), 0) << err.str();
  for (const char* name : {"shot.png", "shot-000002.png", "shot-000004.png"}) {
    const auto image = engine::ImageCodec::readFile(dir.path() / name);
    ASSERT_TRUE(image.ok()) << name << ": " << image.error;
    EXPECT_EQ(image.width, 1080);
    EXPECT_EQ(image.height, 1920);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "shot-000005.png"));
}

// A stroke held down on the level's canvas: the shot is taken one frame after the script's
// last event and shows the ink, which the same frame without the script does not.
TEST_F(ScreenshotRun, AnInputScriptPlaysUpToTheShot) {
  test_support::TempDir dir;
  const auto shoot = [&](const std::string& name, const std::string& script, long frames) {
    HostOptions options;
    options.scene = "Scenes/Level1";
    options.frames = frames;
    options.screenshot = (dir.path() / name).string();
    // Each run gets a data folder named after its picture, such as scripted for scripted.png, so
    // what one run saves there cannot change the next.
    options.dataDir = (dir.path() / name).replace_extension().string();
    options.assetsDir = SPELLSTRIDE_ASSETS_DIR;
    if (!script.empty()) {
      options.input = (dir.path() / (name + ".json")).string();
      // The stream is a temporary, closed at the end of this statement, so the script is complete
      // on disk before the run reads it.
      std::ofstream(options.input) << script;
    }
    std::ostringstream out, err;
    const int code = runScreenshot(options, out, err);
    return std::pair(code, out.str() + err.str());
  };
  const std::string stroke = R"([{"frame": 2, "press": [300, 700]}, {"frame": 4, "move": [700, 900]},
                                 {"frame": 6, "move": [500, 1300]}, {"frame": 8, "move": [800, 1200]}])";
  // A frame count of -1 leaves the length to the script: its last event is at frame 8, so the shot
  // is of frame 9. The plain run below has no script and asks for those 9 frames itself.
  const auto [scripted, said] = shoot("scripted.png", stroke, -1);
  ASSERT_EQ(scripted, 0) << said;
  EXPECT_NE(said.find("frame 9,"), std::string::npos) << said;
  ASSERT_EQ(shoot("plain.png", "", 9).first, 0);
  const auto withInk = engine::ImageCodec::readFile(dir.path() / "scripted.png");
  const auto without = engine::ImageCodec::readFile(dir.path() / "plain.png");
  ASSERT_TRUE(withInk.ok() && without.ok());
  EXPECT_NE(withInk.pixels, without.pixels);

  // An action the script reader does not know ends the run with code 1 and no picture, and the
  // message names the action.
  const auto [refused, why] = shoot("bad.png", R"([{"frame": 1, "tap": [1, 2]}])", 5);
  EXPECT_EQ(refused, 1);
  EXPECT_NE(why.find("spellstride: input script "), std::string::npos) << why;
  EXPECT_NE(why.find("unknown action \"tap\""), std::string::npos) << why;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "bad.png"));
}

TEST_F(ScreenshotRun, AnUnwritableFileIsAnErrorNotACrash) {
  test_support::TempDir dir;
  HostOptions options;
  options.scene = "Scenes/Level1";
  options.frames = 1;
  // No folder of this name is made here, so writing the picture must fail, while the data folder
  // is there.
  options.screenshot = (dir.path() / "missing" / "shot.png").string();
  options.dataDir = dir.path().string();
  options.assetsDir = SPELLSTRIDE_ASSETS_DIR;
  std::ostringstream out, err;
  EXPECT_EQ(runScreenshot(options, out, err), 1);
  EXPECT_NE(err.str().find("cannot write"), std::string::npos) << err.str();
}

}  // namespace
