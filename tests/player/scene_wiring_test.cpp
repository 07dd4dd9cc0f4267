// Scene files name every player type, and a required reference left empty is reported at
// load, naming object, component and field, while the frame loop still runs.
#include "player_fixture.h"

#include "engine/core/log.h"

namespace player_test {
namespace {

using SceneWiringTest = PlayFixture;

TEST_F(SceneWiringTest, EmptyRequiredReferencesAreReportedWhenTheSceneLoads) {
  engine::LogCapture logs;
  ASSERT_TRUE(world.loadScene("Scenes/PlayerUnwired"));
  EXPECT_TRUE(logs.texts(engine::LogLevel::Error).empty());
  const std::vector<std::string> expected = {
      "object 'Player', component 'PlayerController', field 'Animator'",
      "object 'Player', component 'SpellCaster', field 'ProjectilesInstancingTransform'",
      "object 'Player', component 'SpellCaster', field 'WandParticles'",
      "object 'Player', component 'PlayerHandAnimation', field 'Animator'",
      "object 'Player', component 'HandMover', field 'transformToMove'",
      "object 'Player', component 'IKBone', field 'bone'",
      "object 'UI', component 'UISpellCast', field 'SpellCastImage'",
      "object 'UI', component 'UISpellCast', field 'Videos_MainCanvasGroup'",
      "object 'UI', component 'Hand', field 'HandRectTransform'",
      "object 'UI', component 'CastingSpellParticle', field 'DrawingSpellParticle'",
      "object 'UI', component 'CastingSpellParticle', field 'DrawCamera'"};
  const auto warnings = logs.texts(engine::LogLevel::Warning);
  for (const auto& where : expected)
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [&](const std::string& w) {
                              return w ==
                                     "LOAD: Scenes/PlayerUnwired.json: " + where + ": required reference is not set";
                            }),
              1)
        << where;
  EXPECT_EQ(warnings.size(), expected.size());

  // The unwired components skip what is missing: a whole drawing, a cast and a death go by.
  input.press({100.0f, 100.0f});
  input.release();
  run(3);
  DrawActions::SendRecognitionResult.publish("Fire");
  GameAction::PlayerDied.publish(EnemyType::DRAGON);
  input.keyDown(engine::Key::G);
  run(2);
  EXPECT_TRUE(logs.texts(engine::LogLevel::Error).empty());
  EXPECT_EQ(probe.count("LevelFailed"), 1);
  EXPECT_EQ(probe.count("FinishDraw"), 3);  // both input watchers are on the player
}

}  // namespace
}  // namespace player_test
