// From the saved level to a loaded scene: the boot list by position, the LevelContainer
// catalogue by Index, the fade panel, and what winning, replaying and losing save.
#include <gmock/gmock.h>

#include "engine/sdk/sdk_call_log.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/image.h"
#include "shell_fixture.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/shell/LevelContainer.h"
#include "spellstride/shell/LevelManager.h"
#include "spellstride/shell/SceneChangePanel.h"

namespace {

using shell_test::ShellTest;
using ::testing::ElementsAre;

SceneData Scene(const std::string& path) { return SceneData{.scene = SceneReference{.scenePath = path}}; }

// Fills the boot list by hand with three levels, so these tests can call LoadLevel() directly
// without running the boot scene and its wait.
class LoadLevelTest : public ShellTest {
 protected:
  LoadLevelTest() {
    DataContainer::required().data = {Scene("Scenes/Level1.json"), Scene("Scenes/Level2.json"),
                                      Scene("Scenes/Level3.json")};
  }
  // Hands out the live record itself: assigning to it changes the level in memory only, so a save
  // file found later was written by the code under test.
  PlayerData& Progress() { return UserPreferences::required().playerData; }
  SceneChangePanel& AddPanel() {
    auto& fade = world_.createObject("Fade");
    auto& image = fade.addComponent<engine::Image>();
    // Starts fully clear, so an alpha of 1 seen later can only come from the fade.
    image.color.a = 0.0f;
    auto& panel = fade.addComponent<SceneChangePanel>();
    panel.image = image.ref<engine::Image>();
    return panel;
  }
};

// With three entries the valid levels are 0 to 2, so 3 is the first one off the end. Negative
// levels, down to the smallest 32-bit value, also go back to 0 rather than being used as a
// position.
TEST_F(LoadLevelTest, TheSavedLevelPicksTheBootListEntryAndALevelOffTheListStartsAgain) {
  const struct {
    std::int32_t saved;
    const char* scene;
    bool rewritten;
  } cases[] = {
      {0, "Level1", false}, {2, "Level3", false}, {3, "Level1", true},
      {7, "Level1", true},  {-4, "Level1", true}, {-2147483648, "Level1", true},
  };
  for (const auto& c : cases) {
    // Rounds that reset the level leave a save behind. It must go, so that the check for a file
    // speaks of the present round only.
    std::filesystem::remove(SaveFile());
    Progress().level = c.saved;
    SceneController::required().LoadLevel();
    EXPECT_EQ(world_.activeSceneName(), c.scene) << c.saved;
    EXPECT_EQ(Progress().level, c.rewritten ? 0 : c.saved) << c.saved;
    if (c.rewritten) {
      // Only the reset is written to disk; opening a level that is on the list leaves no file.
      EXPECT_EQ(ReadSave(), (PlayerData{.level = 0, .Money = 0})) << c.saved;
    } else {
      EXPECT_FALSE(engine::fileExists(SaveFile())) << c.saved;
    }
  }
}

TEST_F(LoadLevelTest, TheMoneyIsSavedUnchangedWithTheReset) {
  Progress() = {.level = 3, .Money = 25};
  SceneController::required().LoadLevel();
  EXPECT_EQ(ReadSave(), (PlayerData{.level = 0, .Money = 25}));
}

// An empty list is not treated as a level off the end: that would save level 0, whereas here
// nothing is written and the active scene is simply loaded again.
TEST_F(LoadLevelTest, AnEmptyListReloadsTheActiveScene) {
  ASSERT_TRUE(world_.loadScene("Scenes/Level2.json"));
  // This reference turns false once its object is destroyed, which tells a real reload from a
  // scene that was left alone under the same name.
  const engine::Ref<engine::Object> before = world_.findObject("Level2 Ground")->ref();
  DataContainer::required().data.clear();
  Progress().level = 1;
  SceneController::required().LoadLevel();
  EXPECT_EQ(world_.activeSceneName(), "Level2");
  EXPECT_FALSE(before);  // a new copy of the scene
  EXPECT_NE(world_.findObject("Level2 Ground"), nullptr);
  EXPECT_FALSE(engine::fileExists(SaveFile()));
}

TEST_F(LoadLevelTest, WithoutAPanelTheSceneChangesAtTheEndOfTheSameFrame) {
  Progress().level = 1;
  // Inside a frame, from a component's step, as the game calls it.
  struct Caller : engine::Component {
    // Called between frames, as in the tests above, LoadLevel() changes the scene before it
    // returns. From inside a step the change waits for the end of the frame. The flag keeps it to
    // one request.
    void onUpdate() override {
      if (!called) SceneController::required().LoadLevel();
      called = true;
    }
    bool called = false;
  };
  world_.createObject("Caller").addComponent<Caller>();
  Steps(1);
  EXPECT_EQ(world_.activeSceneName(), "Level2");
}

TEST_F(LoadLevelTest, WithAPanelTheSceneIsRequestedHalfASecondLaterAndTheFadeRunsOn) {
  SceneChangePanel& panel = AddPanel();
  // The raw pointer is used after the scene change, which is sound only because the panel's object
  // is persistent and the image sits on it.
  auto* image = panel.image.get();
  EXPECT_TRUE(panel.object().persistent());
  Progress().level = 2;
  SceneController::required().LoadLevel();
  // The call returns with the old scene still active; the fade has to cover the screen before the
  // change.
  EXPECT_EQ(world_.activeSceneName(), "Untitled");
  const double took = StepUntil([&] { return world_.activeSceneName() == "Level3"; }, 2.0);
  EXPECT_NEAR(took, 0.5, shell_test::kFrame * 1.01);
  // The image is fully opaque at the moment of the change, so the swap is hidden behind it.
  EXPECT_FLOAT_EQ(image->alpha(), 1.0f);
  // The panel outlived the scene change and fades back out over a second.
  ASSERT_EQ(SceneChangePanel::instance.get(), &panel);
  // After 30 frames the image must be partly clear, and after 31 more fully so, with one frame to
  // spare for rounding.
  Steps(30);
  EXPECT_GT(image->alpha(), 0.0f);
  EXPECT_LT(image->alpha(), 1.0f);
  Steps(31);
  EXPECT_FLOAT_EQ(image->alpha(), 0.0f);
  EXPECT_EQ(world_.activeSceneName(), "Level3");
}

// A panel that cannot fade must not swallow the request, or the game would stay in the old scene.
// It loads the scene within the call and logs the reason.
TEST_F(LoadLevelTest, APanelWithoutAnImageLoadsAtOnceAndSaysWhy) {
  auto& panel = world_.createObject("Fade").addComponent<SceneChangePanel>();
  panel.MakeTransition("Scenes/Level2.json");
  EXPECT_EQ(world_.activeSceneName(), "Level2");
  EXPECT_TRUE(log_.contains("[Fade]SceneChangePanel has no image to fade; loading Scenes/Level2.json at once"));
}

class LevelManagerTest : public ShellTest {
 protected:
  // The order matters. The saved level is set before the frame that runs the manager's start,
  // since the start reports it. The mark and the cleared log come after that frame, so a test sees
  // only what its own call causes. A test of the start report itself must build its manager by
  // hand.
  LevelManager& AddManager(std::int32_t saved, const std::string& catalogue = "Data/Levels") {
    UserPreferences::required().playerData.level = saved;
    auto& level = world_.createObject("Level");
    won_ = &world_.createObject("WinPanel", &level);
    failed_ = &world_.createObject("LosePanel", &level);
    // Both panels begin hidden, as only an outcome should show them.
    won_->setActive(false);
    failed_->setActive(false);
    auto& manager = level.addComponent<LevelManager>();
    manager.LevelContainer = world_.assets().load<LevelContainer>(catalogue);
    manager.LevelCompletedGO = won_->ref();
    manager.LevelFailedGO = failed_->ref();
    Steps(1);  // start: subscriptions and the level-start report
    reportsFrom_ = engine::sdk_log::calls().size();
    log_.clear();
    return manager;
  }
  // Returns the reports made since the mark. Each of those calls must carry a missionName in its
  // params, so this suits only stretches in which nothing but mission reports is made.
  std::vector<std::string> Reports() const {
    std::vector<std::string> out;
    const auto& calls = engine::sdk_log::calls();
    for (std::size_t i = reportsFrom_; i < calls.size(); ++i)
      out.push_back(calls[i].call + " " + calls[i].args["params"]["missionName"].get<std::string>());
    return out;
  }

  engine::Object* won_ = nullptr;
  // Position in the call log where the test's own reports begin. It stays 0 when AddManager is not
  // used, so the start report is then included.
  std::size_t reportsFrom_ = 0;
  engine::Object* failed_ = nullptr;
};

// Saved levels count from 0 and reports from 1, so a saved 2 is announced as level 3.
TEST_F(LevelManagerTest, StartingReportsTheSavedLevelAndThePanelsFollowTheOutcome) {
  UserPreferences::required().playerData.level = 2;
  auto& level = world_.createObject("Level");
  auto& manager = level.addComponent<LevelManager>();
  auto& won = world_.createObject("WinPanel");
  auto& failed = world_.createObject("LosePanel");
  won.setActive(false);
  failed.setActive(false);
  manager.LevelCompletedGO = won.ref();
  manager.LevelFailedGO = failed.ref();
  Steps(1);
  EXPECT_THAT(Reports(), ElementsAre("MissionStarted 3 Level"));
  EXPECT_TRUE(log_.contains("PYLON LEVELE START: 3"));
  GameAction::LevelWon.publish();
  EXPECT_TRUE(won.activeSelf());
  GameAction::LevelFailed.publish();
  EXPECT_TRUE(failed.activeSelf());
  // Losing never writes the file.
  EXPECT_FALSE(engine::fileExists(SaveFile()));
  // Destroying the level must take its listeners off both actions; otherwise a later publication
  // would reach a manager that is gone.
  world_.destroy(level);
  EXPECT_EQ(GameAction::LevelWon.count(), 0u);
  EXPECT_EQ(GameAction::LevelFailed.count(), 0u);
}

TEST_F(LevelManagerTest, PanelsLeftUnsetDoNotStopThePublication) {
  auto& manager = world_.createObject("Level").addComponent<LevelManager>();
  Steps(1);
  int later = 0;
  struct Listener {
    int* heard;
    void Heard() { ++*heard; }
  } listener{&later};
  Subscriptions subscriptions;
  // This listener joins after the manager's start has subscribed the manager, so hearing the
  // action shows that the unset panels did not cut the publication short.
  subscriptions.subscribe<&Listener::Heard>(GameAction::LevelWon, &listener);
  GameAction::LevelWon.publish();
  EXPECT_EQ(later, 1);
  EXPECT_FALSE(manager.LevelCompletedGO);
}

// The report names the level just won, while the save holds the one to come: from saved 2 it
// reports 3, saves 3 and opens Level4. The greatest Index in this catalogue is 4, so winning there
// saves 0 and opens Level1.
TEST_F(LevelManagerTest, NextLevelReportsTheLevelWonSavesTheNextAndWrapsAfterTheLast) {
  const struct {
    std::int32_t saved;
    const char* report;
    std::int32_t next;
    const char* scene;
  } cases[] = {
      {2, "MissionComplete 3 Level", 3, "Level4"},
      {4, "MissionComplete 5 Level", 0, "Level1"},
      {0, "MissionComplete 1 Level", 1, "Level2"},
  };
  for (const auto& c : cases) {
    AddManager(c.saved).StartNextLevel();
    EXPECT_THAT(Reports(), ElementsAre(c.report));
    EXPECT_EQ(ReadSave(), (PlayerData{.level = c.next, .Money = 0})) << c.saved;
    EXPECT_EQ(world_.activeSceneName(), c.scene) << c.saved;
  }
}

// A replay counts as a failed attempt at the current level: saved 3 is reported as 4, and the same
// level opens again with the progress unchanged both in memory and on disk.
TEST_F(LevelManagerTest, ReplayingReportsAFailureReloadsTheLevelAndWritesNothing) {
  AddManager(3).StartTheSameLevel();
  EXPECT_THAT(Reports(), ElementsAre("MissionFailed 4 Level"));
  EXPECT_TRUE(log_.contains("PYLON LEVELE FAILED"));
  EXPECT_EQ(world_.activeSceneName(), "Level4");
  EXPECT_EQ(UserPreferences::required().playerData.level, 3);
  EXPECT_FALSE(engine::fileExists(SaveFile()));
}

// Unlike the boot list, the catalogue does not send an unknown level back to the first on a
// replay: Index 7 gives one error and no scene change.
TEST_F(LevelManagerTest, ALevelNotOnTheListIsLoggedAndTheSceneStays) {
  ASSERT_TRUE(world_.loadScene("Scenes/Level5.json"));
  AddManager(7).StartTheSameLevel();
  EXPECT_THAT(log_.texts(engine::LogLevel::Error), ElementsAre("[Level]User current level 7 is not on the list!"));
  EXPECT_EQ(world_.activeSceneName(), "Level5");
}

TEST_F(LevelManagerTest, AnEmptyCatalogueLeavesTheSaveAlone) {
  // A real file is written first, so the last check can show that its contents were left alone,
  // not merely that none was made.
  WriteSave({.level = 2, .Money = 0});
  LevelManager& manager = AddManager(2);
  // Dropped only after the start, so the manager meets the missing catalogue when it looks for the
  // next level. With no greatest Index to wrap at, it must log and stop rather than save a made-up
  // level.
  manager.LevelContainer.reset();
  manager.StartNextLevel();
  EXPECT_THAT(log_.texts(engine::LogLevel::Error),
              ElementsAre("[Level]LevelContainer lists no levels; level 2 stays saved"));
  EXPECT_EQ(ReadSave(), (PlayerData{.level = 2, .Money = 0}));
}

// Levels are found by Index, not by position. Where several entries share Index 5, the first in
// the list wins, here Level2.
TEST_F(LevelManagerTest, EqualIndicesLoadTheFirstAndAnEditRenumbersThem) {
  AddManager(5, "Data/DuplicateLevels").StartTheSameLevel();
  EXPECT_EQ(world_.activeSceneName(), "Level2");

  // Works on a copy, since OnValidate() changes the entries and the loaded asset should keep its
  // equal indices.
  LevelContainer edited = *world_.assets().load<LevelContainer>("Data/DuplicateLevels");
  edited.OnValidate();
  std::vector<std::int32_t> indices;
  for (const LevelScene& level : edited.LevelSceneList) indices.push_back(level.Index);
  // The renumbering gives each entry its position in the list, so three entries become 0, 1 and 2
  // and the greatest Index is 2.
  EXPECT_THAT(indices, ElementsAre(0, 1, 2));
  EXPECT_EQ(edited.GreatestIndex(), 2);
  // An empty catalogue gives no value at all, because 0 would look like a catalogue holding one
  // level.
  EXPECT_EQ(LevelContainer{}.GreatestIndex(), std::nullopt);
}

}  // namespace
