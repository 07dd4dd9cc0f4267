// Projectiles: homing on the target's collider centre, what they do to enemies and the
// player they touch, a target that vanishes in flight, and the parabolic throw.
#include "play_fixture.h"

#include "spellstride/combat/Parabola.h"
#include "spellstride/combat/ParabolaThrow.h"

#include <glm/geometric.hpp>

namespace play_test {
namespace {

// Flies projectiles down a small lane and checks where they go, what they hit and when they end,
// then checks the parabolic throw. The fixture adds nothing of its own: a test places its objects,
// launches with SetTargetAndMove and steps the world. Shots from makeProjectile cover 10 units a
// second, 0.2 a frame, so the frame counts can be read as distances. Results come from enemy
// status, the channel log and refs, which must be taken while the projectile still exists because
// a raw pointer cannot tell that it has gone.
class ProjectileTest : public PlayTest {};

TEST_F(ProjectileTest, HomesOnTheColliderCentreOnlyOnceATargetIsSet) {
  Enemy* enemy = nullptr;
  ProjectileManager* projectile = nullptr;
  build([&] {
    // Twenty units behind the start, so the player plays no part in the flight.
    makePlayer(-20.0f);
    enemy = &makeEnemy(EnemyType::TROLL, {3.0f, 0.0f, 10.0f}, spell(SpellElement::FIRE));
    projectile = &makeProjectile(ProjectileTeam::FOR_ENEMY, SpellElement::FIRE, {0.0f, 1.0f, 0.0f});
  });
  frames(3);
  EXPECT_EQ(projectile->transform().position(), glm::vec3(0.0f, 1.0f, 0.0f)) << "no target, no flight";

  projectile->SetTargetAndMove(*enemy);
  frames(1);
  const glm::vec3 centre{3.0f, 1.0f, 10.0f};  // the body box is raised by its centre offset
  // One frame's travel, 0.2 units, towards a point 3 to the side and 10 ahead: about 0.057 in x
  // and 0.192 in z.
  const glm::vec3 expected = glm::vec3(0.0f, 1.0f, 0.0f) + glm::normalize(centre - glm::vec3(0, 1, 0)) * 10.0f * kFrame;
  EXPECT_NEAR(glm::distance(projectile->transform().position(), expected), 0.0f, 1e-5f);

  // It follows a moving target: the direction is taken afresh each frame.
  enemy->transform().setPosition({-3.0f, 0.0f, 10.0f});
  // Read after the enemy has moved but before the next frame. The shot is still slightly on the
  // positive x side, so a negative x step can only come from a newly taken direction.
  const glm::vec3 before = projectile->transform().position();
  frames(1);
  const glm::vec3 step = projectile->transform().position() - before;
  EXPECT_LT(step.x, 0.0f);
  EXPECT_NEAR(glm::length(step), 10.0f * kFrame, 1e-5f);
}

TEST_F(ProjectileTest, AtItsTargetPointItDoesNotMove) {
  Enemy* enemy = nullptr;
  ProjectileManager* projectile = nullptr;
  build([&] {
    makePlayer(-20.0f);
    enemy = &makeEnemy(EnemyType::TROLL, {0.0f, 0.0f, 10.0f}, spell(SpellElement::FIRE));
    projectile = &makeProjectile(ProjectileTeam::FOR_ENEMY, SpellElement::FIRE, {0.0f, 1.0f, 10.0f});
  });
  // The shot starts inside the enemy's body box; with its collider on, the contact would end it
  // before the homing could be judged.
  projectile->getComponent<engine::SphereCollider>()->setEnabled(false);  // no contact, only the homing
  projectile->SetTargetAndMove(*enemy);
  frames(2);
  // The offset to the target is zero here and has no direction. Normalising it would give NaN,
  // which also fails this exact comparison.
  EXPECT_EQ(projectile->transform().position(), glm::vec3(0.0f, 1.0f, 10.0f));
}

TEST_F(ProjectileTest, KillsOnlyOnTheCounterElementAndEndsEitherWay) {
  struct Case {
    SpellElement projectile, counter;
    EnemyStatus after;
  };
  for (const Case c : {Case{SpellElement::FIRE, SpellElement::FIRE, EnemyStatus::DEAD},
                       Case{SpellElement::ICE, SpellElement::FIRE, EnemyStatus::ALIVE},
                       Case{SpellElement::THUNDER, SpellElement::MAGIC, EnemyStatus::ALIVE}}) {
    Enemy* enemy = nullptr;
    ProjectileManager* projectile = nullptr;
    build([&] {
      // The cases share one world, so the player is made in the first pass only.
      if (!player) makePlayer(-20.0f);
      enemy = &makeEnemy(EnemyType::SPIDER, {0.0f, 0.0f, 10.0f}, spell(c.counter));
      projectile = &makeProjectile(ProjectileTeam::FOR_ENEMY, c.projectile, {0.0f, 1.0f, 8.0f});
    });
    projectile->SetTargetAndMove(*enemy);
    const auto flying = projectile->ref<ProjectileManager>();
    // The ball touches the box after about 1.25 units, some seven frames; 25 leave room to spare.
    frames(25);
    EXPECT_FALSE(flying) << "a projectile ends on the enemy it touches";
    EXPECT_EQ(enemy->GetStatus(), c.after) << enumNames(c.projectile)[static_cast<int>(c.projectile)];
    EXPECT_EQ(stateOf(*enemy), c.after == EnemyStatus::DEAD ? "Death" : "Idle");
    // Cleared away so that the next case's shot, on the same line, meets its own enemy and not
    // this one.
    world.destroy(enemy->object());
  }
}

TEST_F(ProjectileTest, AnyEnemyOnTheWayTakesTheHit) {
  Enemy* target = nullptr;
  Enemy* blocker = nullptr;
  ProjectileManager* projectile = nullptr;
  build([&] {
    makePlayer(-20.0f);
    target = &makeEnemy(EnemyType::SPIDER, {0.0f, 0.0f, 10.0f}, spell(SpellElement::FIRE), nullptr, "Target");
    // It has the same counter element as the target, so whichever enemy is touched first dies, and
    // the statuses show which one that was.
    blocker = &makeEnemy(EnemyType::SPIDER, {0.0f, 0.0f, 5.0f}, spell(SpellElement::FIRE), nullptr, "Blocker");
    projectile = &makeProjectile(ProjectileTeam::FOR_ENEMY, SpellElement::FIRE, {0.0f, 1.0f, 0.0f});
  });
  projectile->SetTargetAndMove(*target);
  // Sixty frames are 12 units, enough to have reached the target at z = 10 had the blocker let the
  // shot by.
  frames(60);
  EXPECT_EQ(blocker->GetStatus(), EnemyStatus::DEAD);
  EXPECT_EQ(target->GetStatus(), EnemyStatus::ALIVE);
  EXPECT_EQ(world.findFirst<ProjectileManager>(), nullptr);
}

TEST_F(ProjectileTest, PassesThroughWhatItDoesNotAimAt) {
  Enemy* target = nullptr;
  ProjectileManager* spellShot = nullptr;
  ProjectileManager* enemyShot = nullptr;
  build([&] {
    makePlayer(0.0f);
    target = &makeEnemy(EnemyType::TROLL, {0.0f, 0.0f, 10.0f}, spell(SpellElement::ICE));
    // A wall on the enemy layers without an Enemy, and the player, stand in the spell's way.
    auto& wall = at("Wall", {0.0f, 1.0f, 5.0f}, nullptr, kEnemyLayer);
    // Being on the enemy layer is not enough to stop a spell: the object must also carry an Enemy.
    // The wall is thin, but the ball is 0.5 across and moves 0.2 a frame, so it cannot skip over
    // it.
    wall.addComponent<engine::BoxCollider>().size = {4.0f, 4.0f, 0.2f};
    spellShot = &makeProjectile(ProjectileTeam::FOR_ENEMY, SpellElement::ICE, {0.0f, 1.0f, -2.0f});
    enemyShot = &makeProjectile(ProjectileTeam::FOR_PLAYER, SpellElement::FIRE, {0.0f, 1.0f, 12.0f});
  });
  spellShot->SetTargetAndMove(*target);
  enemyShot->SetTargetAndMove(*player, EnemyType::TROLL);
  const auto enemyShotRef = enemyShot->ref<ProjectileManager>();
  // Eight units each: the spell is near z = 6, beyond the player and the wall, and the enemy's
  // shot near z = 4, beyond the enemy. They also cross each other at z = 5 on the way, and neither
  // may end the other.
  frames(40);
  ASSERT_TRUE(enemyShotRef) << "the enemy's shot flew through the enemy";
  EXPECT_LT(enemyShotRef->transform().position().z, 9.0f);
  EXPECT_TRUE(channels.hits.empty());
  EXPECT_EQ(target->GetStatus(), EnemyStatus::ALIVE);
  frames(30);
  EXPECT_EQ(target->GetStatus(), EnemyStatus::DEAD) << "the spell passed the player and the wall";
  EXPECT_EQ(channels.hits, std::vector<EnemyType>{EnemyType::TROLL});
}

TEST_F(ProjectileTest, AnEnemyShotReachingThePlayerHitsOnceAndSplashesWhereItIs) {
  engine::Object* playerObject = nullptr;
  build([&] { playerObject = &makePlayer(0.0f); });
  // Taken from a prefab because it has a splash child, which makeProjectile does not add.
  engine::Object* shot = world.instantiate(*world.assets().prefab("Enemies/EnemyBolt"));
  ASSERT_NE(shot, nullptr);
  shot->transform().setPosition({0.0f, 1.0f, 6.0f});
  auto* splash = shot->getComponentInChildren<engine::ParticleSystem>();
  const auto splashRef = splash->ref<engine::ParticleSystem>();
  shot->getComponent<ProjectileManager>()->SetTargetAndMove(*player, EnemyType::MAGE_ON_PLATFORM);

  frames(30);
  EXPECT_EQ(channels.hits, std::vector<EnemyType>{EnemyType::MAGE_ON_PLATFORM});
  // With no barrier up, one hit is fatal, so the same enemy type appears on both channels.
  EXPECT_EQ(channels.died, std::vector<EnemyType>{EnemyType::MAGE_ON_PLATFORM});
  EXPECT_EQ(world.findFirst<ProjectileManager>(), nullptr);
  ASSERT_TRUE(splashRef);
  // Still parented to the projectile, the splash would have been destroyed along with it.
  EXPECT_EQ(splashRef->object().parent(), nullptr) << "detached before the projectile went";
  EXPECT_TRUE(splashRef->isPlaying());
  // The shot set out 6 units away, so this places the splash at the point of contact and not at
  // the start.
  EXPECT_LT(glm::distance(splashRef->transform().position(), playerObject->transform().position()), 1.6f);
}

TEST_F(ProjectileTest, AnEnemyShotWithoutASplashIsStillRemovedOnTheHit) {
  ProjectileManager* shot = nullptr;
  build([&] {
    makePlayer(0.0f);
    shot = &makeProjectile(ProjectileTeam::FOR_PLAYER, SpellElement::FIRE, {0.0f, 1.0f, 4.0f});
  });
  shot->SetTargetAndMove(*player, EnemyType::DRAGON);
  // Eight units of travel for a player 4 away: a shot that survived its hit would have time to go
  // past and turn back for another.
  frames(40);
  EXPECT_EQ(channels.hits, std::vector<EnemyType>{EnemyType::DRAGON}) << "one hit, not one per pass";
  EXPECT_EQ(world.findFirst<ProjectileManager>(), nullptr);
}

TEST_F(ProjectileTest, ATargetGoneInFlightLeavesTheShotToFizzleWhereItWasLastSeen) {
  Enemy* target = nullptr;
  ProjectileManager* projectile = nullptr;
  build([&] {
    makePlayer(-20.0f);
    target = &makeEnemy(EnemyType::TROLL, {0.0f, 0.0f, 10.0f}, spell(SpellElement::FIRE));
    projectile = &makeProjectile(ProjectileTeam::FOR_ENEMY, SpellElement::FIRE, {0.0f, 1.0f, 0.0f});
  });
  projectile->SetTargetAndMove(*target);
  frames(10);
  // Ten frames in, the shot is near z = 2. From here it has only the last aim point, (0, 1, 10),
  // to steer by.
  world.destroy(target->object());
  const auto shot = projectile->ref<ProjectileManager>();
  frames(10);
  ASSERT_TRUE(shot) << "it flies on";
  EXPECT_GT(shot->transform().position().z, 2.0f);
  // Sixty frames in all, 12 units, more than the 10 to the aim point.
  frames(40);
  EXPECT_FALSE(shot) << "and ends at the last aim point";
}

TEST(Parabola, TheStraightPartStopsAtTheEndTheArcDoesNot) {
  EXPECT_EQ(Parabola::ParabolaThrow(glm::vec3(0), glm::vec3(10, 0, 0), 2.0f, 0.5f), glm::vec3(5, 2, 0));
  // The results fit a rise of 4 * height * t * (1 - t) over a clamped straight line. At t = 1.5
  // the rise is 8 * 1.5 * -0.5 = -6, while x stays at 10.
  EXPECT_EQ(Parabola::ParabolaThrow(glm::vec3(0), glm::vec3(10, 0, 0), 2.0f, 1.5f), glm::vec3(10, -6, 0));
  // The rise is added to the line between the ends: y is halfway from 1 to 3, plus 1, giving 3.
  EXPECT_EQ(Parabola::ParabolaThrow(glm::vec3(0, 1, 0), glm::vec3(0, 3, 4), 1.0f, 0.5f), glm::vec3(0, 3, 2));
  EXPECT_EQ(Parabola::ParabolaThrow(glm::vec2(0), glm::vec2(10, 0), 2.0f, 0.5f), glm::vec2(5, 2));
  EXPECT_EQ(Parabola::ParabolaThrow(glm::vec2(0), glm::vec2(10, 0), 2.0f, -0.5f), glm::vec2(0, -6));
}

TEST_F(ProjectileTest, AThrowFollowsItsArcAndItsMovingEnds) {
  engine::Object* parent = nullptr;
  engine::Object* stone = nullptr;
  engine::Object* goal = nullptr;
  build([&] {
    parent = &at("Hand", {0.0f, 0.0f, 100.0f});
    // Parented to a hand at z = 100, so that world and local throws give different positions.
    stone = &at("Stone", {0.0f, 0.0f, 100.0f}, parent);
    goal = &at("Goal", {0.0f, 0.0f, 10.0f});
  });
  auto& thrower = stone->addComponent<ParabolaThrow>();

  thrower.Throw({0, 0, 0}, {10, 0, 0}, 2.0f, 1.0f);
  // Half of the one-second throw, the top of the arc: halfway along, at the full height of 2.
  frames(25);
  EXPECT_NEAR(glm::distance(stone->transform().position(), glm::vec3(5, 2, 0)), 0.0f, 1e-3f);
  frames(30);
  EXPECT_EQ(stone->transform().position(), glm::vec3(10, 0, 0)) << "linear, ending exactly on the end";

  // The fixed end given here is deliberately far off; the goal object's position takes its place.
  thrower.Throw({0, 0, 0}, {99, 99, 99}, 1.0f, 0.5f, *goal);
  frames(10);
  goal->transform().setPosition({0.0f, 0.0f, 20.0f});
  frames(20);
  EXPECT_EQ(stone->transform().position(), glm::vec3(0, 0, 20)) << "the end read at every update";

  thrower.ThrowLocal({0, 0, 0}, {0, 0, 4}, 0.0f, 0.2f);
  frames(15);
  EXPECT_EQ(stone->transform().localPosition(), glm::vec3(0, 0, 4));
  // The local end, 4, on top of the hand's 100.
  EXPECT_EQ(stone->transform().position(), glm::vec3(0, 0, 104));
}

}  // namespace
}  // namespace play_test
