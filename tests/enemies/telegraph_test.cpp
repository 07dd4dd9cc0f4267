// An enemy's telegraph and its forecast on damaged content: a pose naming no part is one warning
// and the other parts still pose, a named part below another posed one only follows it; a bolt template with a bad number is reported once, not on
// every frame, and gives no forecast rather than a wrong one.
#include "../combat/play_fixture.h"

#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "spellstride/enemies/EnemyAnimationEvents.h"
#include "spellstride/enemies/EnemyAttackForecast.h"
#include "spellstride/enemies/EnemyTelegraph.h"

namespace play_test {
namespace {

class TelegraphTest : public PlayTest {
 protected:
  // A runner at z 0 running at 6 units/s, and a dementor whose drain reaches it in 0.5 s.
  Enemy& runnerAndDementor() {
    Enemy* enemy = nullptr;
    build([&] {
      makePlayer(0.0f);
      player->moveAtStart = true;
      player->moveSpeed = 6.0f;
      enemy = &makeEnemy(EnemyType::DEMENTOR, {3.0f, 0.0f, 6.0f}, spell(SpellElement::MAGIC));
      enemy->Dementor_DistanceToApplyHit = 3.0f;
      hood = &at("Hood", {3.0f, 2.0f, 6.0f}, enemy->ModelTransform.get());
      eye = &at("Eye", {3.0f, 2.0f, 5.8f}, hood);
    });
    return *enemy;
  }
  engine::LogCapture log;
  engine::Object* hood = nullptr;
  engine::Object* eye = nullptr;
};

TEST_F(TelegraphTest, APoseNamingNoPartIsOneWarningAndAPartBelowAPosedOneOnlyFollowsIt) {
  Enemy& enemy = runnerAndDementor();
  auto& telegraph = enemy.object().addComponent<EnemyTelegraph>();
  telegraph.Poses = {TelegraphPose{"Hod", {}, {}, {0.0f, 1.0f, 0.0f}, glm::vec3(1.0f)},
                     TelegraphPose{"Hood", {}, {}, {0.0f, 1.0f, 0.0f}, glm::vec3(1.0f)},
                     TelegraphPose{"Eye", {}, {}, {0.0f, 1.0f, 0.0f}, glm::vec3(1.0f)}};
  const float restY = hood->transform().localPosition().y;
  const glm::vec3 eyeRest = eye->transform().localPosition();
  frames(6);
  ASSERT_TRUE(SecondsUntilHit(enemy));
  EXPECT_GT(telegraph.Strength(), 0.3f);
  EXPECT_NEAR(hood->transform().localPosition().y - restY, telegraph.Strength(), 1e-4f);
  EXPECT_EQ(eye->transform().localPosition(), eyeRest) << "the eye rises with the hood, not twice";
  EXPECT_EQ(log.count("field 'Poses': no part named 'Hod' below it"), 1);
}

TEST_F(TelegraphTest, ABoltTemplateWithABadNumberIsReportedOnceAndForecastsNothing) {
  Enemy* mage = nullptr;
  build([&] {
    makePlayer(0.0f);
    player->moveAtStart = true;
    mage = &makeEnemy(EnemyType::MAGE_ON_PLATFORM, {3.0f, 0.0f, 30.0f}, spell(SpellElement::THUNDER));
    auto& events = mage->ModelTransform->addComponent<EnemyAnimationEvents>();
    events.ProjectilePrefab = world.assets().prefab("Enemies/DamagedBolt");
  });
  for (int i = 0; i < 30; ++i) {
    frames(1);
    EXPECT_FALSE(SecondsUntilHit(*mage));
  }
  EXPECT_EQ(log.count("LOAD: Enemies/DamagedBolt"), 1) << "said once, naming the file";
}

}  // namespace
}  // namespace play_test
