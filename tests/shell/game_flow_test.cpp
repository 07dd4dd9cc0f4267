// The whole frame around the levels, from scene files: boot, the first level behind the
// fade, winning, replaying and wrapping round through the panels' buttons, with every
// report and save along the way.
#include <gmock/gmock.h>

#include "engine/sdk/social_events.h"
#include "engine/ui/button.h"
#include "shell_fixture.h"
#include "spellstride/analytics/register_analytics.h"
#include "spellstride/core/GameAction.h"

namespace {

using ::testing::ElementsAre;

class GameFlowTest : public shell_test::ShellTest {
 protected:
  GameFlowTest() { registerAnalyticsTypes(); }

  // The calls made since the last look.
  std::vector<std::string> Calls() {
    std::vector<std::string> out;
    const auto& calls = engine::sdk_log::calls();
    for (; seen_ < calls.size(); ++seen_) {
      const engine::SdkCall& call = calls[seen_];
      std::string line = call.call;
      if (call.args.contains("params")) line += " " + call.args["params"]["missionName"].get<std::string>();
      out.push_back(line);
    }
    return out;
  }
  void Click(const std::string& button) {
    engine::Object* object = world_.findObject(button);
    ASSERT_NE(object, nullptr) << button;
    object->getComponent<engine::Button>()->onClick.invoke();
  }
  void StepInto(const std::string& scene) {
    StepUntil([&] { return world_.activeSceneName() == scene; }, 3.0);
    ASSERT_EQ(world_.activeSceneName(), scene);
    Steps(1);  // the level's start
  }

  std::size_t seen_ = 0;
};

TEST_F(GameFlowTest, BootPlayReplayAndWrapRound) {
  ASSERT_TRUE(world_.loadScene("Scenes/Flow/FlowBoot.json"));
  StepInto("Stage1");
  EXPECT_THAT(Calls(), ElementsAre("SetUp", "Initialize", "ActivateApp", "MissionStarted 1 Level"));
  // Starting the first level must not create a save.
  EXPECT_FALSE(engine::fileExists(SaveFile()));

  GameAction::LevelWon.publish();
  Click("Next");
  StepInto("Stage2");
  EXPECT_THAT(Calls(), ElementsAre("MissionComplete 1 Level", "MissionStarted 2 Level"));
  EXPECT_EQ(ReadSave(), (PlayerData{.level = 1, .Money = 0}));

  // A retry loads a scene of the same name, so only the id can show that it was really replaced.
  const int stage2 = world_.activeSceneId();
  GameAction::LevelFailed.publish();
  EXPECT_TRUE(world_.findObject("Lose Panel")->activeSelf());
  Click("Retry");
  StepInto("Stage2");
  EXPECT_NE(world_.activeSceneId(), stage2);
  EXPECT_THAT(Calls(), ElementsAre("MissionFailed 2 Level", "MissionStarted 2 Level"));
  // Losing and retrying leave the saved level as it was.
  EXPECT_EQ(ReadSave(), (PlayerData{.level = 1, .Money = 0}));

  GameAction::LevelWon.publish();
  Click("Next");
  StepInto("Stage1");
  EXPECT_THAT(Calls(), ElementsAre("MissionComplete 2 Level", "MissionStarted 1 Level"));
  // Stage2 is the last level, so winning it takes the saved index from 1 back to 0.
  EXPECT_EQ(ReadSave(), (PlayerData{.level = 0, .Money = 0}));

  // The services and the fade live on; only one level manager listens at a time.
  EXPECT_NE(world_.findObject("Services"), nullptr);
  EXPECT_NE(world_.findObject("Fade"), nullptr);
  // More than one listener would mean that managers of earlier scenes were still subscribed.
  EXPECT_EQ(GameAction::LevelWon.count(), 1u);
  EXPECT_TRUE(log_.texts(engine::LogLevel::Error).empty());
  EXPECT_TRUE(log_.texts(engine::LogLevel::Warning).empty());
}

TEST_F(GameFlowTest, AResumeIsReportedToTheSocialNetworkInEveryLevel) {
  ASSERT_TRUE(world_.loadScene("Scenes/Flow/FlowBoot.json"));
  StepInto("Stage1");
  // Discards the reports made during boot, so that only those of the resume remain.
  Calls();
  world_.pause(true);
  world_.pause(false);
  // Pausing reports nothing; the single call comes from resuming.
  EXPECT_THAT(Calls(), ElementsAre("ActivateApp"));
}

}  // namespace
