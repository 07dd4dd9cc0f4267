// The shipped scenes load cleanly and hold what a level needs; the boot scene opens the
// first level after its one-second wait; a damaged copy of a level still loads and plays.
#include <gmock/gmock.h>

#include "content_fixture.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/enemies/EnemiesContainer.h"
#include "spellstride/enemies/Enemy.h"
#include "spellstride/enemies/EnemySpot.h"
#include "spellstride/player/MetaManager.h"
#include "spellstride/player/PlayerController.h"
#include "spellstride/shell/LevelManager.h"

namespace {

using content_test::ContentTest;
using ::testing::IsEmpty;

const char* const kLevels[] = {"Level1", "Level2", "Level3", "Level4", "Level5"};

class SceneLoadTest : public ContentTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SceneLoadTest, LoadsAndRunsWithoutErrorsOrWarnings) {
  ASSERT_TRUE(world_.loadScene(std::string("Scenes/") + GetParam()));
  StepSeconds(4.0);
  EXPECT_THAT(Problems(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Shipped, SceneLoadTest,
                         ::testing::Values("Boot", "Level1", "Level2", "Level3", "Level4", "Level5"));
// The README's pictures of the cast are taken in these.
INSTANTIATE_TEST_SUITE_P(Cast, SceneLoadTest,
                         ::testing::Values("Cast/Troll", "Cast/Dementor", "Cast/Mage", "Cast/Spider", "Cast/Fireball",
                                           "Cast/Dragon", "Cast/Runner"));

class LevelContentTest : public ContentTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LevelContentTest, HasPlayerLevelManagerEncountersAndFinishLine) {
  ASSERT_TRUE(world_.loadScene(std::string("Scenes/") + GetParam()));
  Steps(1);
  EXPECT_EQ(world_.findAll<PlayerController>().size(), 1u);
  EXPECT_EQ(world_.findAll<LevelManager>().size(), 1u);
  EXPECT_EQ(world_.findAll<MetaManager>().size(), 1u);
  ASSERT_EQ(world_.findAll<EnemiesContainer>().size(), 1u);
  const auto spots = world_.findAll<EnemySpot>();
  EXPECT_GE(spots.size(), 2u);
  EXPECT_LE(spots.size(), 4u);
  // Every enemy lies under the container, or the caster could never choose it.
  EXPECT_EQ(world_.findFirst<EnemiesContainer>()->Enemies.size(), world_.findAll<Enemy>().size());
  EXPECT_GE(world_.findAll<Enemy>().size(), spots.size());
  // The finish lies beyond every enemy, ahead of the player.
  const float playerZ = world_.findFirst<PlayerController>()->transform().position().z;
  const float finishZ = world_.findFirst<MetaManager>()->transform().position().z;
  for (Enemy* enemy : world_.findAll<Enemy>()) {
    EXPECT_GT(enemy->transform().position().z, playerZ);
    EXPECT_LT(enemy->transform().position().z, finishZ);
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelContentTest, ::testing::ValuesIn(kLevels));

class BootTest : public ContentTest {};

TEST_F(BootTest, OpensTheFirstLevelBehindTheFadeAfterOneSecond) {
  ASSERT_TRUE(world_.loadScene("Scenes/Boot"));
  StepSeconds(0.95);
  EXPECT_EQ(world_.activeSceneName(), "Boot");
  // One second of waiting, then half a second of fading out before the level replaces it.
  const double took = StepUntil([&] { return world_.activeSceneName() == "Level1"; }, 3.0);
  EXPECT_EQ(world_.activeSceneName(), "Level1");
  EXPECT_NEAR(0.95 + took, 1.5, 0.05);
  Steps(2);
  EXPECT_NE(world_.findObject("GameController"), nullptr);
  EXPECT_NE(world_.findObject("FadePanel"), nullptr);
  EXPECT_EQ(world_.findAll<PlayerController>().size(), 1u);
  EXPECT_THAT(Problems(), IsEmpty());
}

class BrokenLevelTest : public ContentTest {};

// The fixture is Level1 with the win panel's id misspelt in the level manager's fields.
TEST_F(BrokenLevelTest, LoadsWithTheBrokenFieldNamedAndStillPlays) {
  ASSERT_TRUE(world_.loadScene(std::string(SPELLSTRIDE_TEST_DATA_DIR) + "/content/Scenes/BrokenLevel1.json"));
  Steps(1);
  const auto problems = Problems();
  ASSERT_FALSE(problems.empty());
  for (const auto& line : problems) EXPECT_THAT(line, ::testing::HasSubstr("LevelCompletedGO")) << line;
  EXPECT_TRUE(log_.texts(engine::LogLevel::Warning).size() >= 1u);
  EXPECT_EQ(world_.findAll<PlayerController>().size(), 1u);
  EXPECT_GE(world_.findAll<Enemy>().size(), 2u);

  bool failed = false;
  struct Listener {
    bool* failed;
    void OnFailed() { *failed = true; }
  } listener{&failed};
  Subscriptions subscriptions;
  subscriptions.subscribe<&Listener::OnFailed>(GameAction::LevelFailed, &listener);
  StepUntil([&] { return failed; }, 30.0);
  EXPECT_TRUE(failed);
  EXPECT_TRUE(world_.findObject("LosePanel")->activeSelf());
}

}  // namespace
