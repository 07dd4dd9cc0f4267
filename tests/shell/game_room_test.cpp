// The game room's four sequences with their delays and flags, and the money components on
// their channels.
#include <gmock/gmock.h>

#include "engine/core/reflect_json.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell_fixture.h"
#include "spellstride/core/Actions.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/shell/GameRoomController.h"
#include "spellstride/shell/MoneyStorage.h"
#include "spellstride/shell/UI_GameRoom.h"
#include "spellstride/shell/UI_MoneyDisplay.h"

namespace {

using shell_test::ShellTest;

// Runs the game room's win, next, reset and lose sequences in a fresh copy of a level scene, then
// the money storage and its displays. Room sets the saved level, loads a scene and adds a
// controller; a test then calls a sequence or publishes on its channel, steps past the delay, and
// looks for a reloaded scene or a shown panel. The scene id taken in Room is how a reload is
// recognised. The save file tells whether the sequence stored progress.
class GameRoomTest : public ShellTest {
 protected:
  GameRoomTest() {
    // Five entries, so saved index n stands for the scene Level n+1 and 4 is the last valid index.
    for (int i = 1; i <= 5; ++i)
      DataContainer::required().data.push_back(
          SceneData{.scene = SceneReference{.scenePath = "Scenes/Level" + std::to_string(i) + ".json"}});
  }

  // A fresh copy of `scene` holding a game room; `saved` is the saved level.
  GameRoomController& Room(std::int32_t saved, GameRoomMode mode = GameRoomMode::Normal,
                           const std::string& scene = "Scenes/Level1.json") {
    // Set in memory and not through a save file, so a file found later was written by the room.
    UserPreferences::required().playerData.level = saved;
    EXPECT_TRUE(world_.loadScene(scene));
    // Taken after the load, so a changed id means that a sequence loaded a scene, even one of the
    // same name.
    sceneId_ = world_.activeSceneId();
    auto& room = world_.createObject("GameRoom").addComponent<GameRoomController>();
    room.gameRoomMode = mode;
    return room;
  }
  bool SceneReloaded() const { return world_.activeSceneId() != sceneId_; }
  // Returns the game time that passed; if nothing reloads, stepping ends at the limit.
  double UntilReloaded(double limit = 5.0) {
    return StepUntil([&] { return SceneReloaded(); }, limit);
  }
  engine::Object& InactivePanel(const std::string& name) {
    auto& panel = world_.createObject(name);
    // Starts hidden, so that an active panel later must have been shown by the room.
    panel.setActive(false);
    return panel;
  }

  int sceneId_ = 0;
};

TEST_F(GameRoomTest, EachSequenceWaitsItsDefaultDelayThenLoadsTheSavedLevel) {
  // All cases start at saved level 2: winning and going on move to 3 and open Level4, while
  // resetting and losing stay at 2 and open Level3.
  const struct {
    void (GameRoomController::*op)();
    double delay;
    std::int32_t savedAfter;
    const char* scene;
  } cases[] = {
      {&GameRoomController::WinLevel, 1.0, 3, "Level4"},
      {&GameRoomController::NextLevel, 2.0, 3, "Level4"},
      {&GameRoomController::ResetLevel, 1.0, 2, "Level3"},
      {&GameRoomController::LoseLevel, 1.0, 2, "Level3"},
  };
  for (const auto& c : cases) {
    // Removes the save of the previous case, or the check that no file exists would see the wrong
    // one.
    std::filesystem::remove(SaveFile());
    GameRoomController& room = Room(2);
    (room.*c.op)();
    const double took = UntilReloaded();
    EXPECT_NEAR(took, c.delay, 1.5 * shell_test::kFrame) << c.scene;
    EXPECT_EQ(world_.activeSceneName(), c.scene);
    EXPECT_EQ(UserPreferences::required().playerData.level, c.savedAfter);
    if (c.savedAfter == 2) {
      EXPECT_FALSE(engine::fileExists(SaveFile())) << "resetting and losing never save";
    } else {
      EXPECT_EQ(ReadSave(), (PlayerData{.level = 3, .Money = 0}));
    }
  }
}

TEST_F(GameRoomTest, NextLevelOnTheLastEntryStartsTheFirstAndSavesZero) {
  // Index 4 is the last of five entries, so the next one wraps to 0.
  Room(4).NextLevel();
  UntilReloaded();
  EXPECT_EQ(world_.activeSceneName(), "Level1");
  EXPECT_EQ(ReadSave(), (PlayerData{.level = 0, .Money = 0}));
}

TEST_F(GameRoomTest, TheAuthoredDelaysAreGameTime) {
  GameRoomController& room = Room(0);
  room.resetLevelDelay = 0.25f;
  world_.clock().timeScale = 0.5f;  // half speed: twice the real frames, the same game time
  room.ResetLevel();
  // The elapsed value is game time as well, so it stays 0.25 although twice as many frames are
  // run.
  EXPECT_NEAR(UntilReloaded(), 0.25, shell_test::kFrame);
}

TEST_F(GameRoomTest, InShowUIModeAWinShowsThePanelAfterTheDelayAndSavesNothing) {
  GameRoomController& room = Room(2, GameRoomMode::ShowUI);
  engine::Object& panel = InactivePanel("Win");
  room.winPanel.sceneObject = panel.ref();
  room.WinLevel();
  // Still hidden after 55 steps and shown by 65: this brackets the one-second delay without
  // pinning the exact frame.
  Steps(55);
  EXPECT_FALSE(panel.activeSelf());
  Steps(10);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_FALSE(SceneReloaded());
  EXPECT_EQ(UserPreferences::required().playerData.level, 2);
  EXPECT_FALSE(engine::fileExists(SaveFile()));
}

TEST_F(GameRoomTest, ASecondCallWithinTheDelayStartsNoSecondSequence) {
  GameRoomController& room = Room(0, GameRoomMode::ShowUI);
  // A position away from the origin, so a copy left at a default place would be noticed.
  room.transform().setPosition({1, 2, 3});
  room.instianatePanels = true;
  room.winPanel.objectTemplate = world_.assets().prefab("Prefabs/WinPanel");
  room.WinLevel();
  Steps(30);
  // Both repeats, the direct call and the channel, arrive halfway through the delay.
  room.WinLevel();
  Actions::WinLevel.publish();
  // Long enough for a wrongly started second sequence to finish and leave a second copy.
  Steps(120);
  // The copies are counted by the image that the panel prefab carries.
  const std::vector<engine::Image*> copies = world_.findAll<engine::Image>();
  ASSERT_EQ(copies.size(), 1u);
  engine::Object& copy = copies[0]->object();
  EXPECT_EQ(copy.name, "WinPanel");
  EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(copy.transform().rotation(), engine::quatFromEuler({0, 90, 0}));
  EXPECT_EQ(copy.parent(), nullptr);
  // The flag is still set after the sequence has ended.
  EXPECT_TRUE(room.winLevel);
}

// Where a panel stands when its own creation hooks run.
class PoseProbe : public engine::Component {
 public:
  // The initial value matches neither the room's position nor the prefab's, so a hook that did not
  // run cannot pass.
  glm::vec3 positionOnAwake{-1.0f};
  void onAwake() override { positionOnAwake = transform().position(); }
  static void reflect(engine::Fields<PoseProbe>&) {}
};

TEST_F(GameRoomTest, ASpawnedPanelIsCreatedWhereTheRoomStands) {
  // The type must be registered under this name before the prefab's JSON is turned into an object.
  engine::types().component<PoseProbe>("PoseProbe");
  auto probed = std::make_shared<engine::Prefab>();
  probed->object = std::make_shared<const engine::Json>(
      engine::Json::parse(R"({"name": "Probed", "position": [5, 5, 5], "rotation": [0, 90, 0],
                                           "components": [{"type": "PoseProbe"}]})"));
  GameRoomController& room = Room(0, GameRoomMode::ShowUI);
  room.transform().setPosition({1, 2, 3});
  room.instianatePanels = true;
  room.losePanel.objectTemplate = probed;
  room.LoseLevel();
  Steps(65);
  const PoseProbe* copy = world_.findFirst<PoseProbe>();
  ASSERT_NE(copy, nullptr);
  // The prefab's own position is (5, 5, 5). Creating the copy there and moving it afterwards would
  // record that value in the hook; the rotation, by contrast, is kept from the prefab.
  EXPECT_EQ(copy->positionOnAwake, glm::vec3(1, 2, 3));
  EXPECT_EQ(copy->transform().rotation(), engine::quatFromEuler({0, 90, 0}));
}

TEST_F(GameRoomTest, TheFourFlagsAreIndependentSoALossAfterAWinStillRuns) {
  GameRoomController& room = Room(0, GameRoomMode::ShowUI);
  engine::Object& won = InactivePanel("Win");
  engine::Object& lost = InactivePanel("Lose");
  room.winPanel.sceneObject = won.ref();
  room.losePanel.sceneObject = lost.ref();
  room.WinLevel();
  // Called while the win sequence is still waiting; each sequence is blocked only by its own flag.
  room.LoseLevel();
  Steps(65);
  EXPECT_TRUE(won.activeSelf());
  EXPECT_TRUE(lost.activeSelf());
  EXPECT_TRUE(room.winLevel && room.loseLevel);
  EXPECT_FALSE(room.nextLevel || room.resetLevel);
}

TEST_F(GameRoomTest, AMismatchedOrMissingPanelIsStillShownWhereItCanBeAndWarnedAbout) {
  GameRoomController& room = Room(0, GameRoomMode::ShowUI);
  room.instianatePanels = true;
  engine::Object& lost = InactivePanel("Lose");
  // Copying is switched on but only a scene object is given, and the win panel is not set at all,
  // so the two warnings have different causes.
  room.losePanel.sceneObject = lost.ref();
  room.LoseLevel();
  room.WinLevel();
  Steps(65);
  EXPECT_TRUE(lost.activeSelf());
  EXPECT_TRUE(
      log_.contains("[GameRoom]the lose panel is a scene object, which cannot be copied: it is shown in place"));
  EXPECT_TRUE(log_.contains("[GameRoom]there is no win panel to show"));
}

TEST_F(GameRoomTest, TheChannelsReachTheRoomOnlyWhileItIsEnabled) {
  GameRoomController& room = Room(0, GameRoomMode::ShowUI);
  EXPECT_EQ(Actions::NextLevel.count(), 1u);
  // Disabling must remove the subscription from all four channels, and enabling must bring it
  // back.
  room.setEnabled(false);
  for (const Channel<>* channel : {&Actions::NextLevel, &Actions::ResetLevel, &Actions::WinLevel, &Actions::LoseLevel})
    EXPECT_EQ(channel->count(), 0u);
  Actions::ResetLevel.publish();
  EXPECT_FALSE(room.resetLevel);
  room.setEnabled(true);
  Actions::ResetLevel.publish();
  EXPECT_TRUE(room.resetLevel);
}

TEST_F(GameRoomTest, ASequenceStopsWithoutLoadingWhenItsObjectIsDeactivated) {
  GameRoomController& room = Room(1);
  room.NextLevel();
  // Stops about halfway through NextLevel's two-second delay; the 120 steps afterwards would have
  // carried it past the end.
  Steps(60);
  room.object().setActive(false);
  Steps(120);
  EXPECT_FALSE(SceneReloaded());
  // The absent file also shows that progress is saved after the wait and not at the moment of the
  // call.
  EXPECT_FALSE(engine::fileExists(SaveFile()));
}

TEST_F(GameRoomTest, TheStartEventRunsOnceOnStart) {
  GameRoomController& room = Room(0);
  int calls = 0;
  // Added before the first step, because the start event fires during it.
  room.onStartEvent.addListener([&] { ++calls; });
  // More than one step, to show that the event does not repeat.
  Steps(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(GameRoomTest, PanelsAndTheStartEventLoadFromTheScene) {
  ASSERT_TRUE(world_.loadScene("Scenes/GameRoom.json"));
  auto* room = world_.findFirst<GameRoomController>();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->gameRoomMode, GameRoomMode::ShowUI);
  ASSERT_NE(room->winPanel.sceneObject.get(), nullptr);
  EXPECT_EQ(room->winPanel.sceneObject->name, "Win");
  // The two panels cover both kinds of value: a reference to an object in the scene and a prefab
  // to copy.
  ASSERT_NE(room->losePanel.objectTemplate, nullptr);
  EXPECT_EQ(room->losePanel.objectTemplate->path(), "Prefabs/WinPanel");
  Steps(1);
  EXPECT_TRUE(room->winLevel);  // the start event called WinLevel
}

TEST_F(GameRoomTest, ABadPanelValueIsReportedWithItsField) {
  ASSERT_TRUE(world_.loadScene("Scenes/BadGameRoom.json"));
  const auto errors = log_.texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], ::testing::HasSubstr("winPanel"));
  // The bad field is reported once, and the component is still created without it.
  EXPECT_NE(world_.findFirst<GameRoomController>(), nullptr);
}

class MoneyTest : public ShellTest {};

TEST_F(MoneyTest, MoneyIsHeldButNothingChangesIt) {
  // Written before the preferences are first used, so that they load these values.
  WriteSave({.level = 0, .Money = 50});
  EXPECT_EQ(UserPreferences::required().playerData.Money, 50);
  auto& storage = world_.createObject("Money").addComponent<MoneyStorage>();
  EXPECT_EQ(storage.GetMoneyCount(), 0);
  Actions::AddMoney.publish(10);
  storage.SetMoney(99);
  EXPECT_EQ(storage.GetMoneyCount(), 0);
  EXPECT_EQ(UserPreferences::required().playerData.Money, 50);
  EXPECT_EQ(ReadSave(), (PlayerData{.level = 0, .Money = 50}));
}

TEST_F(MoneyTest, TheStorageAsksTheDisplaysToRefreshOnStartWithoutTheEffect) {
  struct Listener {
    std::vector<bool> heard;
    void Heard(bool showFx) { heard.push_back(showFx); }
  } listener;
  // Declared after the listener whose address it holds, so it is destroyed first.
  Subscriptions subscriptions;
  subscriptions.subscribe<&Listener::Heard>(Actions::UpdateMoneyUI, &listener);
  world_.createObject("Money").addComponent<MoneyStorage>();
  Steps(2);
  // The braces make a vector with the single element false: exactly one notification, without the
  // effect.
  EXPECT_EQ(listener.heard, std::vector<bool>{false});
}

TEST_F(MoneyTest, TheDisplayListensWhileEnabledAndTheStorageWhileEnabled) {
  auto& holder = world_.createObject("UI");
  auto& display = holder.addComponent<UI_MoneyDisplay>();
  auto& storage = holder.addComponent<MoneyStorage>();
  EXPECT_EQ(Actions::UpdateMoneyUI.count(), 1u);
  EXPECT_EQ(Actions::AddMoney.count(), 1u);
  // The two components share one object, so each is disabled by itself and not through the object.
  display.setEnabled(false);
  storage.setEnabled(false);
  EXPECT_EQ(Actions::UpdateMoneyUI.count(), 0u);
  EXPECT_EQ(Actions::AddMoney.count(), 0u);
  EXPECT_EQ(UI_MoneyDisplay::moneyIcon, "<sprite index=\"0\">");
}

TEST_F(MoneyTest, TheGameRoomLabelShowsTheAmountInPlainDigits) {
  auto& holder = world_.createObject("Room UI");
  auto& label = holder.addComponent<engine::Text>();
  auto& ui = holder.addComponent<UI_GameRoom>();
  // No label is assigned yet, so the call must change nothing.
  ui.UpdateMoneyText(250);
  EXPECT_EQ(label.text, "");
  // The field holds a reference that can tell when the label is gone, which the last call relies
  // on.
  ui.moneyText = label.ref<engine::Text>();
  ui.UpdateMoneyText(-3);
  EXPECT_EQ(label.text, "-3");
  world_.destroy(label);
  ui.UpdateMoneyText(7);  // a destroyed label is left alone
}

}  // namespace
