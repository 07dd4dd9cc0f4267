// The boot scene: frame pacing, the persistent services, the one-second wait and the saved
// level; the LevelContainer boot; the settings assets and the small boot components.
#include <gmock/gmock.h>

#include "engine/render/frame_pacing.h"
#include "shell_fixture.h"
#include "spellstride/shell/FPSCapper.h"
#include "spellstride/shell/GameController.h"
#include "spellstride/shell/SceneChangePanel.h"

namespace {

using shell_test::ShellTest;
using ::testing::HasSubstr;

class BootTest : public ShellTest {
 protected:
  engine::FramePacing& Pacing() { return world_.service<engine::FramePacing>(); }
  // Loads the boot scene and runs until a level scene is active; the game time it took.
  double BootUntilLevel(const std::string& boot = "Scenes/Boot.json") {
    // A failed load is only noted, not fatal, so the wait below still runs, up to its limit of 5
    // seconds.
    EXPECT_TRUE(world_.loadScene(boot));
    // The boot scenes' own names do not begin with "Level", so the prefix is enough to tell that a
    // level has taken over.
    return StepUntil([&] { return world_.activeSceneName().starts_with("Level"); }, 5.0);
  }
};

// Two writers set the same frame rate. The capper writes 60 while the scene is being loaded, and
// the boot code writes 120 within the first frame, so the later one wins. Moving either write to
// another moment could turn the result round.
TEST_F(BootTest, SettingsAndServicesComeFirstAndTheBootValueBeatsTheFPSCapper) {
  ASSERT_TRUE(world_.loadScene("Scenes/Boot.json"));
  EXPECT_EQ(Pacing().targetFrameRate, 60);  // the capper's creation hook ran first
  Steps(1);
  EXPECT_EQ(Pacing().targetFrameRate, 120);
  EXPECT_EQ(Pacing().vSyncCount, 0);
  EXPECT_EQ(Pacing().sleepTimeout, engine::FramePacing::NeverSleep);
  SceneController* controller = SceneController::instance();
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->object().persistent());
  const auto& list = DataContainer::required().data;
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[2].scene.ScenePath(), "Scenes/Level3.json");
  // One frame is far less than the one-second wait, so the boot scene must still be active.
  EXPECT_EQ(world_.activeSceneName(), "Boot");
}

// The saved level is a position counted from zero, so level 1 opens the second entry, Level2. The
// wait may not end early, but may run up to two frames over.
TEST_F(BootTest, TheSavedLevelIsLoadedOneSecondAfterTheBootSceneStarts) {
  WriteSave({.level = 1, .Money = 0});
  const double took = BootUntilLevel();
  EXPECT_EQ(world_.activeSceneName(), "Level2");
  EXPECT_GE(took, 1.0);
  EXPECT_LT(took, 1.0 + 2 * shell_test::kFrame);
  // The services made at boot live on in the level.
  EXPECT_EQ(DataContainer::required().data.size(), 3u);
  EXPECT_EQ(UserPreferences::required().playerData.level, 1);
}

// Having no save is a normal start: it is logged, but not as an error, and no file appears until
// something needs saving.
TEST_F(BootTest, AFreshInstallOpensTheFirstLevelAndWritesNothing) {
  BootUntilLevel();
  EXPECT_EQ(world_.activeSceneName(), "Level1");
  EXPECT_TRUE(log_.contains("User Preferences not exists"));
  EXPECT_FALSE(engine::fileExists(SaveFile()));
  EXPECT_TRUE(log_.texts(engine::LogLevel::Error).empty());
}

// The unreadable text must stay byte for byte, since falling back to the first level is no reason
// to write over it. The extra ten frames show that the level stays put afterwards.
TEST_F(BootTest, ADamagedSaveOpensTheFirstLevelWithOneErrorAndIsLeftForTheNextWrite) {
  engine::writeTextFile(SaveFile(), "MHY3quNDpiOit4xLcyXi");
  BootUntilLevel();
  EXPECT_EQ(world_.activeSceneName(), "Level1");
  const auto errors = log_.texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("SAVE: Cannot read the progress"));
  EXPECT_EQ(engine::readTextFile(SaveFile()), "MHY3quNDpiOit4xLcyXi");
  Steps(10);
  EXPECT_EQ(world_.activeSceneName(), "Level1");
}

// Level 5 is beyond the three-entry list, so it goes back to 0. Unlike the damaged save, this one
// is rewritten at once, with the money carried over.
TEST_F(BootTest, ASavedLevelPastTheListStartsAgainAtTheFirst) {
  WriteSave({.level = 5, .Money = 7});
  BootUntilLevel();
  EXPECT_EQ(world_.activeSceneName(), "Level1");
  EXPECT_EQ(ReadSave(), (PlayerData{.level = 0, .Money = 7}));
}

TEST_F(BootTest, WithAFadePanelTheLevelAppearsHalfASecondAfterTheRequest) {
  WriteSave({.level = 2, .Money = 0});
  const double took = BootUntilLevel("Scenes/BootWithPanel.json");
  EXPECT_EQ(world_.activeSceneName(), "Level3");
  // The time is the one-second boot wait plus the half second the panel takes before it asks for
  // the scene: 1.0 + 0.5 = 1.5.
  EXPECT_NEAR(took, 1.5, 2 * shell_test::kFrame);
  // Boot.json gives 120, so the rate depends on which boot scene was loaded.
  EXPECT_EQ(Pacing().targetFrameRate, 90);
  // The panel came with the boot scene and must survive its unloading, or the fade could not
  // finish over the level.
  ASSERT_NE(SceneChangePanel::instance.get(), nullptr);
  EXPECT_EQ(SceneChangePanel::instance->object().name, "Fade");
}

// Level 3 would be off the three-entry boot list and start again at the first level. This path
// looks the level up by index and finds Level4, with no one-second wait.
TEST_F(BootTest, TheLoadingSceneOpensTheSavedLevelByIndexAtTheEndOfItsFirstFrame) {
  WriteSave({.level = 3, .Money = 0});
  ASSERT_TRUE(world_.loadScene("Scenes/Loading.json"));
  Steps(1);
  EXPECT_EQ(world_.activeSceneName(), "Level4");
  EXPECT_EQ(Pacing().targetFrameRate, 60);
  EXPECT_EQ(Pacing().vSyncCount, 0);
  EXPECT_EQ(Pacing().sleepTimeout, engine::FramePacing::NeverSleep);
}

TEST_F(BootTest, TheSettingsAssetsAreLoadedWhenPresent) {
  GameSettings& settings = GameSettings::required();
  ASSERT_NE(settings.settings, nullptr);
  ASSERT_NE(settings.upgrades, nullptr);
  EXPECT_TRUE(settings.settings->data.clearUserDataAtStart);
  EXPECT_TRUE(settings.upgrades->data.example);
}

TEST_F(BootTest, MissingOrMistypedSettingsAssetsLeaveTheFieldsEmptyWithoutAWord) {
  // Each round makes a world with its own asset root, so settings found by the fixture's world
  // cannot hide a missing or mistyped asset.
  for (const char* root : {"", "/shell/Mistyped"}) {
    engine::World world{std::string(SPELLSTRIDE_TEST_DATA_DIR) + root};
    log_.clear();
    GameSettings& settings = GameSettings::required();
    EXPECT_EQ(settings.settings, nullptr) << root;
    EXPECT_EQ(settings.upgrades, nullptr) << root;
    EXPECT_EQ(log_.texts(engine::LogLevel::Error).size(), 0u) << root;
  }
}

TEST_F(BootTest, AnFPSCapperInALaterSceneSetsItsRateAndAGameControllerKeepsItsObject) {
  auto& keeper = world_.createObject("Game");
  keeper.addComponent<GameController>();
  auto& capper = world_.createObject("Capper").addComponent<FPSCapper>();
  EXPECT_EQ(capper.fps_target, 60);
  // No frame has been stepped yet, so the rate was set as the component was added, not at its
  // start.
  EXPECT_EQ(Pacing().targetFrameRate, 60);
  EXPECT_EQ(Pacing().vSyncCount, 0);
  ASSERT_TRUE(world_.loadScene("Scenes/Level1.json"));
  // The GameController makes its object outlast the scene change; the capper has no such hold and
  // goes with the old scene.
  EXPECT_TRUE(keeper.alive());
  EXPECT_EQ(world_.findObject("Capper"), nullptr);
}

}  // namespace
