// Hits and the barrier's shield, the fireball's body, and the enemy locator.
#include "player_fixture.h"

#include "engine/core/log.h"
#include "engine/physics/sphere_collider.h"
#include "spellstride/enemies/Enemy.h"
#include "spellstride/player/PlayerEnemyLocator.h"
#include "spellstride/player/PlayerHealthManager.h"

namespace player_test {
namespace {

// Checks how PlayerHealthManager reacts to hits that are published, called directly or caused by
// an enemy near the player, then how PlayerEnemyLocator picks the closest enemy. The fixture
// stands a player at z 0 and masks one enemy layer; tests place enemies along z, step frames and
// read the inherited probe's deaths and the captured log. Tests that publish a hit or the
// barrier's state step one frame first, because the health component subscribes when it starts.
class HealthTest : public PlayFixture {
 protected:
  HealthTest() {
    pc = &player({0.0f, 1.0f, 0.0f});
    // The builder turns the run on; with it off the player stays at z 0, so an enemy's z gives its
    // distance.
    pc->moveAtStart = false;
    health = &pc->object().addComponent<PlayerHealthManager>();
    health->EnemyLayerMask = engine::LayerMask::of({kEnemyLayer});
  }
  // An enemy body on the enemy layers, `distance` units ahead of the player.
  Enemy& enemy(EnemyType type, float z, const std::string& name = "Enemy") {
    engine::Object& o = world.createObject(name);
    o.layer = kEnemyLayer;
    o.transform().setLocalPosition({0.0f, 1.0f, z});
    auto& body = o.addComponent<engine::SphereCollider>();
    body.isTrigger = true;
    auto& e = o.addComponent<Enemy>();
    e.Type = type;
    e.CharacterCollider = body.ref<engine::Collider>();
    return e;
  }
  // Publishes the status with no barrier object in the world, so a test decides exactly when the
  // shield changes.
  void shield(bool up) { GameAction::PlayerBarrierStatusChanged.publish(up); }

  PlayerController* pc = nullptr;
  PlayerHealthManager* health = nullptr;
  engine::LogCapture logs;
};

TEST_F(HealthTest, EveryAcceptedHitDeclaresTheDeathAgainWithTheKillersType) {
  run(1);
  GameAction::PlayerGetHit.publish(EnemyType::TROLL);
  EXPECT_EQ(health->GetPlayerStatus(), PlayerStatus::DEAD);
  // Being DEAD does not block a further hit: this one publishes PlayerDied and LevelFailed again.
  health->OnGetHit(EnemyType::DRAGON);
  EXPECT_EQ(probe.deaths, (std::vector<EnemyType>{EnemyType::TROLL, EnemyType::DRAGON}));
  EXPECT_EQ(probe.count("LevelFailed"), 2);
}

TEST_F(HealthTest, TheBarrierRefusesEveryHitWhileItIsUp) {
  run(1);
  shield(true);
  EXPECT_FALSE(health->CanBeHitted);
  GameAction::PlayerGetHit.publish(EnemyType::TROLL);
  GameAction::PlayerGetHit.publish(EnemyType::DRAGON);
  // A direct call is refused as well, so the protection does not depend on the hit arriving by
  // channel.
  health->OnGetHit(EnemyType::DEMENTOR);
  EXPECT_EQ(health->GetPlayerStatus(), PlayerStatus::ALIVE);
  EXPECT_TRUE(probe.deaths.empty());
  shield(false);
  GameAction::PlayerGetHit.publish(EnemyType::SPIDER);
  // Refused hits are dropped, not kept for later, so only the spider's is recorded.
  EXPECT_EQ(probe.deaths, (std::vector<EnemyType>{EnemyType::SPIDER}));
}

TEST_F(HealthTest, ADementorInReachKillsTheFrameAfterTheBarrierFalls) {
  run(1);  // the health subscribes to the barrier on start
  shield(true);
  enemy(EnemyType::DEMENTOR, 2.0f, "Dementor");
  run(3);
  EXPECT_TRUE(probe.deaths.empty());
  shield(false);
  run(1);
  EXPECT_EQ(probe.deaths, (std::vector<EnemyType>{EnemyType::DEMENTOR}));
  run(2);  // the drain goes on every frame while the dementor lives
  // One death in the first unshielded frame and one in each of the next two make three.
  EXPECT_EQ(probe.deaths.size(), 3u);
}

TEST_F(HealthTest, AFireballsBodyKillsTheUnshieldedPlayerAndIsDestroyed) {
  // A ref tests false once its object is destroyed, which a plain reference could not show.
  auto fireball = enemy(EnemyType::FIREBALL, 0.5f, "Fireball").ref<Enemy>();
  run(1);
  EXPECT_FALSE(fireball);
  EXPECT_TRUE(logs.contains("[Fireball]Playing hit part when no barrier"));
  EXPECT_EQ(probe.deaths, (std::vector<EnemyType>{EnemyType::FIREBALL}));
  EXPECT_EQ(health->PlayerStatus, PlayerStatus::DEAD);
}

TEST_F(HealthTest, AShieldedPlayerSurvivesAFireballThatStillBurnsUp) {
  run(1);
  shield(true);
  auto fireball = enemy(EnemyType::FIREBALL, 0.5f, "Fireball").ref<Enemy>();
  run(1);
  EXPECT_FALSE(fireball);
  EXPECT_TRUE(logs.contains("[Fireball]Playing hit part when no barrier"));
  EXPECT_TRUE(probe.deaths.empty());
}

TEST_F(HealthTest, AFireballKilledBySpellStillKillsOnContact) {
  auto fireball = enemy(EnemyType::FIREBALL, 0.5f, "Fireball").ref<Enemy>();
  fireball->Status = EnemyStatus::DEAD;
  run(1);
  EXPECT_TRUE(fireball);  // a dead fireball plays no hit and stays
  EXPECT_EQ(probe.deaths, (std::vector<EnemyType>{EnemyType::FIREBALL}));
}

TEST_F(HealthTest, OtherBodiesOnTheEnemyLayersChangeNothing) {
  enemy(EnemyType::TROLL, 0.5f, "Troll");
  engine::Object& rock = world.createObject("Rock");
  rock.layer = kEnemyLayer;
  rock.transform().setLocalPosition({0.0f, 1.0f, -0.5f});
  // It is on the masked layer but has no Enemy component, so the contact has no enemy type to act
  // on.
  rock.addComponent<engine::SphereCollider>().isTrigger = true;
  auto wrongLayer = enemy(EnemyType::FIREBALL, 0.2f, "Decoy").ref<Enemy>();
  // Layer 3 is outside EnemyLayerMask, so even a fireball 0.2 units away goes unnoticed.
  wrongLayer->object().layer = 3;
  run(2);
  EXPECT_TRUE(probe.deaths.empty());
  EXPECT_TRUE(wrongLayer);
}

TEST_F(HealthTest, OnceDeadFireballContactsChangeNothingButHitsStillCount) {
  run(1);
  health->OnGetHit(EnemyType::TROLL);
  auto fireball = enemy(EnemyType::FIREBALL, 0.5f, "Fireball").ref<Enemy>();
  run(1);
  // Contact is skipped once the player is dead, so the fireball neither burns up nor adds a death.
  EXPECT_TRUE(fireball);
  EXPECT_EQ(probe.deaths.size(), 1u);
  GameAction::PlayerGetHit.publish(EnemyType::SPIDER);
  EXPECT_EQ(probe.deaths.size(), 2u);
}

class LocatorTest : public HealthTest {
 protected:
  PlayerEnemyLocator& locator() { return pc->object().addComponent<PlayerEnemyLocator>(); }
};

TEST_F(LocatorTest, FindsTheNearestLivingEnemyStrictlyInsideTheRadiusInAnyDirection) {
  auto& atRadius = enemy(EnemyType::TROLL, 5.0f, "AtRadius");
  auto& behind = enemy(EnemyType::TROLL, -3.0f, "Behind");
  auto& dead = enemy(EnemyType::TROLL, 1.0f, "Dead");
  dead.Status = EnemyStatus::DEAD;
  auto& gone = enemy(EnemyType::TROLL, 0.5f, "Gone");
  auto& tie = enemy(EnemyType::TROLL, 3.0f, "Tie");
  auto& finder = locator();
  enemy(EnemyType::TROLL, 0.1f, "Late");  // created after the locator: never found
  world.destroy(gone.object());
  run(1);
  // The five are the enemies made before the locator. Gone still has its entry although its object
  // is destroyed, and at 0.5 units it would win if the search did not pass over it.
  EXPECT_EQ(finder.Enemies.size(), 5u);
  EXPECT_EQ(finder.GetClosestEnemyWithMinimumRange(), &behind);  // first of the two at 3
  behind.Status = EnemyStatus::DEAD;
  EXPECT_EQ(finder.GetClosestEnemyWithMinimumRange(), &tie);
  tie.Status = EnemyStatus::DEAD;
  EXPECT_EQ(finder.GetClosestEnemyWithMinimumRange(), nullptr);  // 5 units is not inside
  finder.MinRangeToDetectEnemy = 5.5f;
  EXPECT_EQ(finder.GetClosestEnemyWithMinimumRange(), &atRadius);
}

}  // namespace
}  // namespace player_test
