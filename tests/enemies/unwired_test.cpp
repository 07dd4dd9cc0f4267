// Components left unwired by a level designer: every operation still runs without a failure,
// and the ones that cannot do their work say so.
#include "../combat/play_fixture.h"

#include "spellstride/enemies/DragonDetectFlameThrowingParticles.h"
#include "spellstride/enemies/EnemyAnimationEvents.h"
#include "spellstride/enemies/Pedestal.h"

namespace play_test {
namespace {

// Calls the operations of components whose references were left empty and expects log messages at
// most, with no error. The first test takes each enemy type through attack, hit and player death
// without a player in the world. The second does the same for the animation events, barrier,
// projectile and pedestal. Both end with expectNoErrors(), which looks at the Error level only, so
// the reports about missing references do not fail them.
class UnwiredTest : public PlayTest {
 protected:
  void expectNoErrors() const {
    EXPECT_TRUE(logs.texts(engine::LogLevel::Error).empty())
        << ::testing::PrintToString(logs.texts(engine::LogLevel::Error));
  }
};

TEST_F(UnwiredTest, EnemiesOfEveryTypeWithoutPlayerOrReferences) {
  // The six values 0 to 5 are cast to EnemyType. A new type needs a higher bound here and a new
  // count in the check after the loop.
  for (int t = 0; t < 6; ++t) {
    auto& enemy = world.createObject("Bare").addComponent<Enemy>();
    enemy.Type = static_cast<EnemyType>(t);
    enemy.DistanceToAttackPlayer = 100.0f;
    frames(2);
    enemy.SetAttack(true);
    EXPECT_FALSE(enemy.OnHitByProjectile(SpellElement::FIRE)) << "no counter-spell, nothing kills it";
    enemy.ShowCounterSpellImage();
    enemy.SetupCounterSpellImage();
    // Called directly because there is no player to publish the death. It starts the fireball's
    // one-second shrink, and the two frames that follow leave the enemy alive for the next calls.
    enemy.OnPlayerDied(EnemyType::TROLL);
    frames(2);
    EXPECT_EQ(enemy.GetCenterOfCollider(), glm::vec3(0.0f));
    enemy.ActionOnFireballHitPlayer();
    // 60 frames are 1.2 s, enough for the shrink to finish. Enemies from earlier passes stay in
    // the world, so six created less one fireball leaves five.
    frames(60);
  }
  EXPECT_EQ(world.findAll<Enemy>().size(), 5u) << "only the fireball goes, shrunk away on the player's death";
  expectNoErrors();
}

TEST_F(UnwiredTest, EventsBarrierProjectileAndPedestal) {
  auto& o = world.createObject("Rig");
  auto& events = o.addComponent<EnemyAnimationEvents>();
  events.CastMeleeAttack();
  events.CastProjectile();
  events.RunPhysics();
  events.RunFlameThrowingParticles();
  events.LoadRagdollFromModel();
  events.RunRagdoll({0, 0, -1}, 50.0f);
  events.TurnOnDragonDetectingParticles();
  events.TurnOffRagonParticles();
  events.TurnOffRagdollColliders();
  EXPECT_TRUE(logs.contains("[Rig]CastProjectile: ProjectilePrefab is not set"));
  EXPECT_TRUE(logs.contains("[Rig]TurnOffRagonParticles: no flame detector on this object or below it"));

  // Added only now: a flame detector on this object any earlier would have kept the
  // missing-detector message from being logged.
  o.addComponent<DragonDetectFlameThrowingParticles>().DisableTriggerAndParticles();
  auto& barrier = o.addComponent<BarrierManager>();
  barrier.TurnOn();
  // 200 frames are 4 s, beyond the barrier's 3 s, so exactly one switch on and one off are
  // expected.
  frames(200);
  EXPECT_EQ(channels.barrier, (std::vector<bool>{true, false})) << "the timer works without its effects";

  auto& projectile = o.addComponent<ProjectileManager>();
  frames(2);
  EXPECT_TRUE(projectile.alive()) << "without a target it waits";

  auto& pedestal = world.createObject("Stand").addComponent<Pedestal>();
  pedestal.SetupAttachedEnemy();
  // One piece is enough to make the shattering do some work while the explosion centre is still
  // empty.
  pedestal.FracturedParts.push_back(
      world.createObject("Piece").addComponent<engine::Rigidbody>().ref<engine::Rigidbody>());
  pedestal.DefractureWall();
  EXPECT_TRUE(logs.contains("[Stand]SetupAttachedEnemy needs EnemyAttached and EnemySnapTransform"));
  EXPECT_TRUE(
      logs.contains("[Stand]FracturedParts_CenterOfExplosion is not set: the pieces fall without an explosion"));
  frames(2);
  expectNoErrors();
}

}  // namespace
}  // namespace play_test
