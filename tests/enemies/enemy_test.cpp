// Enemy behaviour: readying and attacking by |Δz|, deaths by type, the fireball's flight and
// hits, the dementor's drain, and the player detector.
#include "../combat/play_fixture.h"

#include "engine/render/mesh_renderer.h"
#include "spellstride/enemies/EnemyAnimationEvents.h"
#include "spellstride/enemies/EnemyPlayerDetector.h"
#include "spellstride/enemies/Pedestal.h"

#include <glm/geometric.hpp>

namespace play_test {
namespace {

// Checks enemy rules by running small scenes frame by frame and reading back status, animator
// state, log lines and published events. A test wires its objects inside a build callback, steps
// the world with frames(), then compares. The fixture's world, player, health, channels and logs
// are shared within a test, so looping tests destroy or clear what one case leaves before the next
// begins. Handles that must outlast an enemy are taken before the call that kills it, because raw
// pointers dangle once the object is gone.
class EnemyTest : public PlayTest {};

TEST_F(EnemyTest, ReadiesOnceWithinItsDistanceInclusive) {
  struct Case {
    bool shouldPrepare;
    float z;
    bool readies;
  };
  // The limit is 35 and counts as inside: 35 readies and 35.01 does not. For z = -20 the distance
  // is 20, so an enemy behind the player readies too. The third case is well within reach and
  // stays idle only because its flag is off.
  for (const Case c :
       {Case{true, 35.0f, true}, Case{true, 35.01f, false}, Case{false, 10.0f, false}, Case{true, -20.0f, true}}) {
    Enemy* enemy = nullptr;
    build([&] {
      // One player serves all four cases, since nothing here changes it; only the enemy is
      // replaced on each pass.
      if (!player) makePlayer(0.0f);
      // Far to the side: only z counts.
      enemy = &makeEnemy(EnemyType::TROLL, {40.0f, 0.0f, c.z}, spell(SpellElement::FIRE));
      enemy->ShouldPrepareForBattle = c.shouldPrepare;
    });
    frames(3);
    EXPECT_EQ(enemy->IsPreparingForBattle, c.readies) << c.z;
    EXPECT_EQ(stateOf(*enemy), c.readies ? "Ready" : "Idle") << c.z;
    world.destroy(enemy->object());
  }
}

TEST_F(EnemyTest, AttacksOnceWithinItsDistanceWhileBothLive) {
  struct Case {
    float attackDistance, z;
    bool playerDead, enemyDead, attacks;
  };
  // The comparison includes the limit, which the zero-distance pair shows: z = 0 attacks and z =
  // 0.1 does not. The last two cases are in reach at z = 1, so only the dead player or the dead
  // enemy can hold the attack back.
  for (const Case c : {Case{5.0f, 5.0f, false, false, true}, Case{5.0f, 5.5f, false, false, false},
                       Case{0.0f, 0.1f, false, false, false}, Case{0.0f, 0.0f, false, false, true},
                       Case{5.0f, 1.0f, true, false, false}, Case{5.0f, 1.0f, false, true, false}}) {
    Enemy* enemy = nullptr;
    build([&] {
      // The player is rebuilt for each case because the fifth one marks it dead, and that status
      // must not leak into the sixth.
      makePlayer(0.0f);
      enemy = &makeEnemy(EnemyType::TROLL, {-3.0f, 0.0f, c.z}, spell(SpellElement::FIRE));
      enemy->DistanceToAttackPlayer = c.attackDistance;
    });
    // The status fields are written directly instead of going through a hit, so no death animation
    // starts and a dead enemy is still expected in "Idle".
    if (c.playerDead) health->PlayerStatus = PlayerStatus::DEAD;
    if (c.enemyDead) enemy->Status = EnemyStatus::DEAD;
    // Five frames give the rule several chances to fire again. A second attack trigger would show
    // as "AttackAgain", the state the detector test below reaches.
    frames(5);
    EXPECT_EQ(enemy->IsAttackingAlready, c.attacks) << c.attackDistance << " at " << c.z;
    // Once started, the distance rule never repeats the attack.
    EXPECT_EQ(stateOf(*enemy), c.attacks ? "Attack" : "Idle") << c.attackDistance << " at " << c.z;
    world.destroy(enemy->object());
    world.destroy(player->object());
    frames(1);
  }
}

TEST_F(EnemyTest, AWrongElementLeavesTheEnemyUntouched) {
  Enemy* enemy = nullptr;
  build([&] {
    makePlayer(0.0f);
    enemy = &makeEnemy(EnemyType::TROLL, {0.0f, 0.0f, 10.0f}, spell(SpellElement::FIRE));
    // The hit effect starts as a child of the enemy. A successful hit detaches it and plays it, so
    // an unchanged parent and a silent effect prove that the death path was not entered.
    enemy->ParticlesToPlayOnHit = effect("Hit", &enemy->object()).ref<engine::ParticleSystem>();
  });
  frames(1);
  EXPECT_FALSE(enemy->OnHitByProjectile(SpellElement::ICE));
  EXPECT_EQ(enemy->GetStatus(), EnemyStatus::ALIVE);
  EXPECT_TRUE(enemy->Animator->enabled());
  EXPECT_FALSE(enemy->ParticlesToPlayOnHit->isPlaying());
  EXPECT_EQ(enemy->ParticlesToPlayOnHit->object().parent(), &enemy->object());
}

// The ragdoll rig of a dying enemy: two frozen parts above it, and the events component next
// to its animator.
struct Ragdoll {
  EnemyAnimationEvents* events = nullptr;
  // Plain pointers into the enemy's hierarchy, usable only while that enemy has not been
  // destroyed.
  std::vector<engine::Rigidbody*> parts;
};

class RagdollTest : public EnemyTest {
 protected:
  // Call it inside build after makeEnemy, as it reads the enemy's ModelTransform and the Animator
  // on that object. It does not set isKinematic itself; the tests expect the parts to be frozen
  // once the events component has run its first frame.
  Ragdoll rig(Enemy& enemy) {
    Ragdoll r;
    auto& model = *enemy.ModelTransform;
    auto& root = at("Rig", enemy.transform().position() + glm::vec3(0, 5, 0), &model);
    for (const char* name : {"Spine", "Head"}) {
      auto& body = at(name, root.transform().position(), &root).addComponent<engine::Rigidbody>();
      // Without gravity, the velocity measured after the hit comes from the death push alone.
      body.useGravity = false;
      r.parts.push_back(&body);
    }
    r.events = &model.addComponent<EnemyAnimationEvents>();
    r.events->ModelOfRagdoll = root.ref();
    r.events->MainAnimator = enemy.ModelTransform->getComponent<engine::Animator>()->ref<engine::Animator>();
    for (auto* part : r.parts) r.events->RagdollParts.push_back(part->ref<engine::Rigidbody>());
    return r;
  }
};

TEST_F(RagdollTest, ATrollFallsAsARagdollPushedBackAndStaysWithoutADelayedEffect) {
  Enemy* troll = nullptr;
  Ragdoll r;
  build([&] {
    makePlayer(0.0f);
    troll = &makeEnemy(EnemyType::TROLL, {0.0f, 0.0f, 10.0f}, spell(SpellElement::FIRE), nullptr, "Troll");
    r = rig(*troll);
  });
  frames(1);
  for (auto* part : r.parts) EXPECT_TRUE(part->isKinematic) << "frozen while animated";
  EXPECT_TRUE(troll->OnHitByProjectile(SpellElement::FIRE));
  EXPECT_EQ(troll->GetStatus(), EnemyStatus::DEAD);
  EXPECT_FALSE(troll->Animator->enabled());
  // Exactly one step, so the push is applied once: (0, -25, -50) × 0.02 s gives a velocity of (0,
  // -0.5, -1).
  frames(1);
  // (0, -0.5, -1) × 50 as a force over one physics step of a unit mass.
  for (auto* part : r.parts) {
    EXPECT_FALSE(part->isKinematic);
    EXPECT_NEAR(glm::distance(part->velocity, glm::vec3(0.0f, -25.0f, -50.0f) * kFrame), 0.0f, 1e-4f);
  }
  EXPECT_NE(stateOf(*troll), "Death");
  // 150 frames are 3 s, longer than the two seconds after which an enemy with a delayed death
  // effect is removed.
  frames(150);
  EXPECT_NE(world.findFirst<Enemy>(), nullptr) << "the body stays in the level";
}

TEST_F(RagdollTest, WithADelayedEffectTheBodyIsRemovedTwoSecondsLater) {
  Enemy* dementor = nullptr;
  build([&] {
    makePlayer(0.0f);
    dementor = &makeEnemy(EnemyType::DEMENTOR, {0.0f, 0.0f, 10.0f}, spell(SpellElement::MAGIC), nullptr, "Dementor");
    // No ragdoll is rigged here, so the timed removal has to work without an events component. The
    // smoke is placed at z = 10 in the world, the position it must still have after its parent is
    // destroyed.
    dementor->Particles_OnDeathDelayed = effect("Smoke", &dementor->object(), {0, 0, 10}).ref<engine::ParticleSystem>();
    dementor->DementorSuckingParticles = effect("Drain", &dementor->object()).ref<engine::ParticleSystem>();
  });
  frames(1);
  dementor->SetAttack(true);
  EXPECT_TRUE(dementor->DementorSuckingParticles->isPlaying());
  // These references turn false when their target is destroyed. They are copied now because the
  // dementor pointer must not be used after the removal.
  const auto alive = dementor->ref<Enemy>();
  const auto smoke = dementor->Particles_OnDeathDelayed;
  const auto drain = dementor->DementorSuckingParticles;
  dementor->OnHitByProjectile(SpellElement::MAGIC);
  EXPECT_EQ(drain->object().parent(), nullptr) << "the drain effect is detached";
  EXPECT_FALSE(drain->isEmitting()) << "and stopped";
  // 99 frames of 0.02 s are 1.98 s, and the two that follow bring it to 2.02 s, which brackets the
  // two-second limit from both sides. The smoke waits for the removal and does not start with the
  // hit.
  frames(99);
  EXPECT_TRUE(alive) << "1.98 s";
  EXPECT_FALSE(smoke->isPlaying());
  frames(2);
  EXPECT_FALSE(alive) << "2 s";
  ASSERT_TRUE(smoke);
  EXPECT_TRUE(smoke->isPlaying());
  EXPECT_EQ(smoke->transform().position(), glm::vec3(0.0f, 0.0f, 10.0f));
}

TEST_F(RagdollTest, AMageOnAPlatformFallsAndThePlatformShatters) {
  Enemy* mage = nullptr;
  Ragdoll r;
  Pedestal* platform = nullptr;
  std::vector<engine::Rigidbody*> pieces;
  build([&] {
    makePlayer(0.0f);
    mage = &makeEnemy(EnemyType::MAGE_ON_PLATFORM, {0.0f, 0.0f, 10.0f}, spell(SpellElement::ICE), nullptr, "Mage");
    r = rig(*mage);
    auto& stand = at("Platform", {0.0f, -1.0f, 10.0f}, &mage->object());
    platform = &stand.addComponent<Pedestal>();
    auto& whole = at("Whole", {0.0f, -1.0f, 10.0f}, &stand).addComponent<engine::MeshRenderer>();
    platform->MainModelMeshRenderer = whole.ref<engine::MeshRenderer>();
    // The centre lies one unit below the pieces, which sit at x = -1 and x = 1, so the blast
    // directions are (-1, 1, 0) and (1, 1, 0): outwards and up for both.
    platform->FracturedParts_CenterOfExplosion = at("Centre", {0.0f, -2.0f, 10.0f}, &stand).ref();
    for (float x : {-1.0f, 1.0f}) {
      auto& piece = at("Piece", {x, -1.0f, 10.0f}, &stand);
      platform->FracutedModelMeshRenders.push_back(
          piece.addComponent<engine::MeshRenderer>().ref<engine::MeshRenderer>());
      auto& body = piece.addComponent<engine::Rigidbody>();
      // The pieces start frozen, so the later check that they are free shows that the shattering
      // released them.
      body.isKinematic = true;
      body.useGravity = false;
      platform->FracturedParts.push_back(body.ref<engine::Rigidbody>());
      pieces.push_back(&body);
    }
  });
  frames(1);
  for (const auto& renderer : platform->FracutedModelMeshRenders) EXPECT_FALSE(renderer->enabled()) << "hidden";
  mage->OnHitByProjectile(SpellElement::ICE);
  frames(1);
  EXPECT_FALSE(mage->Animator->enabled());
  EXPECT_FALSE(r.parts[0]->isKinematic);
  EXPECT_FALSE(platform->MainModelMeshRenderer->object().activeSelf()) << "the whole model is gone";
  for (const auto& renderer : platform->FracutedModelMeshRenders) EXPECT_TRUE(renderer->enabled());
  for (auto* piece : pieces) {
    EXPECT_FALSE(piece->isKinematic);
    // Pushed away from the centre below: outwards and up.
    EXPECT_GT(piece->velocity.y, 0.0f);
    // The product is positive when velocity and position have the same sign, so one check covers
    // the piece on either side.
    EXPECT_GT(piece->velocity.x * piece->transform().position().x, 0.0f);
  }
}

TEST_F(EnemyTest, EachTypeDiesItsOwnWay) {
  struct Case {
    EnemyType type;
    bool ragdoll;
  };
  for (const Case c :
       {Case{EnemyType::TROLL, true}, Case{EnemyType::DEMENTOR, true}, Case{EnemyType::MAGE_ON_PLATFORM, true},
        Case{EnemyType::SPIDER, false}, Case{EnemyType::FIREBALL, false}, Case{EnemyType::DRAGON, false}}) {
    Enemy* enemy = nullptr;
    build([&] {
      if (!player) makePlayer(0.0f);
      enemy = &makeEnemy(c.type, {0.0f, 0.0f, 20.0f}, spell(SpellElement::THUNDER));
      enemy->ParticlesToPlayOnHit = effect("Hit", &enemy->object(), {0.0f, 1.0f, 20.0f}).ref<engine::ParticleSystem>();
    });
    frames(1);
    // Taken before the hit, because the effect leaves the enemy and is followed on its own from
    // then on.
    const auto hit = enemy->ParticlesToPlayOnHit;
    EXPECT_TRUE(enemy->OnHitByProjectile(SpellElement::THUNDER));
    EXPECT_TRUE(enemy->OnHitByProjectile(SpellElement::THUNDER)) << "a dead enemy takes the hit again";
    frames(1);
    // The enumerator's value indexes the name table, which works only while the values count up
    // from zero in the table's order.
    const std::string name(enumNames(c.type)[static_cast<int>(c.type)]);
    EXPECT_EQ(enemy->Animator->enabled(), !c.ragdoll) << name;
    // A ragdoll death switches the animator off, so "Death" is not entered; the other types keep
    // the animator running and play that state.
    EXPECT_EQ(stateOf(*enemy) == "Death", !c.ragdoll) << name;
    EXPECT_EQ(hit->object().parent(), nullptr) << name;
    EXPECT_TRUE(hit->isPlaying()) << name;
    EXPECT_EQ(hit->transform().position(), glm::vec3(0.0f, 1.0f, 20.0f)) << name;
    world.destroy(enemy->object());
    // The detached effect is no longer below the enemy, so destroying the enemy does not remove it
    // and it needs its own destroy.
    world.destroy(hit->object());
  }
}

class FireballTest : public EnemyTest {
 protected:
  Enemy& makeFireball(float z) {
    Enemy& fireball = makeEnemy(EnemyType::FIREBALL, {0.0f, 0.0f, z}, spell(SpellElement::ICE), nullptr, "Fireball");
    fireball.FireballParticles = effect("Flames", &fireball.object()).ref<engine::ParticleSystem>();
    fireball.ParticlesToPlayOnHit = effect("Blast", &fireball.object()).ref<engine::ParticleSystem>();
    // The player stands still here, so aim at it rather than ahead of it.
    fireball.Fireball_GetHit_Offset = glm::vec3(0.0f);
    return fireball;
  }
  // Flies frames until the fireball is gone, at most `limit`.
  bool flyUntilGone(const engine::Ref<Enemy>& fireball, int limit = 200) {
    // Steps one frame at a time and stops as soon as the reference empties. The default of 200
    // frames is 4 s, enough for 48 units at 12 units a second, while the callers start at 12 and
    // 10.
    for (int i = 0; i < limit && fireball; ++i) frames(1);
    return !fireball;
  }
};

TEST_F(FireballTest, InvisibleAndStillUntilItsAttackThenGrowsWhileHoming) {
  Enemy* fireball = nullptr;
  build([&] {
    makePlayer(0.0f);
    fireball = &makeFireball(30.0f);
    fireball->Fireball_GetHit_Offset = {0.0f, 0.0f, 1.5f};
  });
  frames(10);
  EXPECT_EQ(fireball->ModelTransform->transform().localScale(), glm::vec3(0.0f));
  EXPECT_EQ(fireball->transform().position(), glm::vec3(0.0f, 0.0f, 30.0f));
  EXPECT_FALSE(fireball->FireballParticles->isPlaying());

  fireball->SetAttack(true);
  EXPECT_TRUE(fireball->FireballParticles->isPlaying());
  frames(25);
  const float halfway = fireball->ModelTransform->transform().localScale().x;
  EXPECT_GT(halfway, 0.0f);
  EXPECT_LT(halfway, 2.0f);
  // 12 units a second towards the point 1.5 ahead of the player (standing at y = 1).
  const glm::vec3 aim{0.0f, 1.0f, 1.5f};
  const glm::vec3 start{0.0f, 0.0f, 30.0f};
  const glm::vec3 expected = start + glm::normalize(aim - start) * 12.0f * 25.0f * kFrame;
  EXPECT_NEAR(glm::distance(fireball->transform().position(), expected), 0.0f, 1e-3f);
  frames(25);
  EXPECT_EQ(fireball->ModelTransform->transform().localScale(), glm::vec3(2.0f)) << "full size after 1 s";
}

TEST_F(FireballTest, KilledBySpellItFliesOnAndStillKillsTheUnshieldedPlayer) {
  Enemy* fireball = nullptr;
  build([&] {
    makePlayer(0.0f);
    fireball = &makeFireball(12.0f);
  });
  frames(1);
  fireball->SetAttack(true);
  // After five frames it has covered only 1.2 of about 12 units, so the spell hits it well before
  // it can touch the player.
  frames(5);
  fireball->OnHitByProjectile(SpellElement::ICE);
  const glm::vec3 before = fireball->transform().position();
  frames(1);
  EXPECT_NE(fireball->transform().position(), before) << "it keeps flying";
  EXPECT_TRUE(flyUntilGone(fireball->ref<Enemy>()));
  EXPECT_EQ(channels.died, std::vector<EnemyType>{EnemyType::FIREBALL});
  EXPECT_FALSE(logs.contains("[Fireball]Playing hit part when no barrier")) << "it was already dead";
}

TEST_F(FireballTest, TouchingThePlayerItBurstsAndKillsOnlyWhenUnshielded) {
  for (const bool shielded : {false, true}) {
    Enemy* fireball = nullptr;
    build([&] {
      makePlayer(0.0f);
      fireball = &makeFireball(10.0f);
    });
    frames(1);
    // The shield is only announced through the event; no barrier object exists in this scene. It
    // is published after the first frame, once the components have started.
    if (shielded) GameAction::PlayerBarrierStatusChanged.publish(true);
    fireball->SetAttack(true);
    const auto blast = fireball->ParticlesToPlayOnHit;
    // Logs and events pile up over both passes. Without clearing them, the shielded pass would
    // count two bursts and still hold the first pass's death.
    logs.clear();
    channels.died.clear();
    EXPECT_TRUE(flyUntilGone(fireball->ref<Enemy>()));
    // The line is expected in both passes, so despite its wording it marks the burst itself and
    // not the absence of a shield.
    EXPECT_EQ(logs.count("[Fireball]Playing hit part when no barrier"), 1);
    ASSERT_TRUE(blast);
    EXPECT_TRUE(blast->isPlaying());
    EXPECT_EQ(health->GetPlayerStatus(), shielded ? PlayerStatus::ALIVE : PlayerStatus::DEAD);
    EXPECT_EQ(channels.died, shielded ? std::vector<EnemyType>{} : std::vector<EnemyType>{EnemyType::FIREBALL});
    world.destroy(player->object());
    frames(1);
  }
}

TEST_F(FireballTest, WhenThePlayerDiesEveryFireballShrinksAwayAndOthersStay) {
  Enemy* near = nullptr;
  Enemy* far = nullptr;
  Enemy* troll = nullptr;
  build([&] {
    makePlayer(0.0f);
    near = &makeFireball(20.0f);
    far = &makeFireball(40.0f);
    troll = &makeEnemy(EnemyType::TROLL, {0.0f, 0.0f, 30.0f}, spell(SpellElement::FIRE));
  });
  frames(1);
  near->SetAttack(true);  // one in flight, one still waiting
  const auto nearRef = near->ref<Enemy>();
  const auto farRef = far->ref<Enemy>();
  health->OnGetHit(EnemyType::TROLL);
  health->OnGetHit(EnemyType::TROLL);  // a repeated death starts another shrink, harmlessly
  frames(25);
  ASSERT_TRUE(nearRef);
  EXPECT_LT(nearRef->transform().localScale().x, 1.0f);
  EXPECT_GT(nearRef->transform().localScale().x, 0.0f);
  frames(26);
  EXPECT_FALSE(nearRef);
  EXPECT_FALSE(farRef);
  EXPECT_EQ(troll->GetStatus(), EnemyStatus::ALIVE);
  EXPECT_NE(world.findFirst<Enemy>(), nullptr);
}

class DementorTest : public EnemyTest {
 protected:
  // Calls no frames itself, so a test can still move the dementor or mark the player dead before
  // the first step.
  void SetUp() override {
    build([&] {
      playerObject = &makePlayer(0.0f);
      // The reach is 3 along z and includes the limit. The 5 units to the side do not count, so
      // the dementor starts just inside.
      dementor = &makeEnemy(EnemyType::DEMENTOR, {5.0f, 0.0f, 3.0f}, spell(SpellElement::MAGIC), nullptr, "Dementor");
      troll = &makeEnemy(EnemyType::TROLL, {0.0f, 0.0f, 0.0f}, spell(SpellElement::FIRE), nullptr, "Troll");
      // At z = 0 the troll would attack a living player at once, which makes its idleness a real
      // check once the player is dead.
      troll->DistanceToAttackPlayer = 5.0f;
      barrier = &makeBarrier(*playerObject);
    });
  }
  engine::Object* playerObject = nullptr;
  Enemy* dementor = nullptr;
  Enemy* troll = nullptr;
  BarrierManager* barrier = nullptr;
};

TEST_F(DementorTest, DrainsEveryFrameWithinReachUntilKilled) {
  health->PlayerStatus = PlayerStatus::DEAD;  // the drain runs whatever the player's status
  // The drain publishes one death per frame instead of one per victim, hence four entries after
  // four frames.
  frames(4);
  EXPECT_EQ(channels.died.size(), 4u);
  EXPECT_EQ(channels.died.front(), EnemyType::DEMENTOR);
  EXPECT_FALSE(troll->IsAttackingAlready) << "no new attack once the player is dead";
  dementor->OnHitByProjectile(SpellElement::MAGIC);
  frames(3);
  EXPECT_EQ(channels.died.size(), 4u) << "killing it stops the drain at once";
}

TEST_F(DementorTest, OutOfReachByAHairItDoesNothing) {
  dementor->transform().setPosition({0.0f, 0.0f, 3.01f});
  frames(4);
  EXPECT_TRUE(channels.died.empty());
}

TEST_F(DementorTest, ThePlayerDiesTheFrameAfterTheBarrierFalls) {
  // The unshielded first frame already drains the player, so its event is cleared before the
  // barrier goes up. Steps of 0.25 s add up without rounding error: 11 frames are 2.75 s and the
  // twelfth reaches the barrier's 3 s exactly.
  frames(1, 0.25f);
  channels.died.clear();
  barrier->TurnOn();
  frames(11, 0.25f);
  EXPECT_TRUE(channels.died.empty()) << "shielded";
  // In this scene the dementor steps before the barrier, so the fall comes after its drain.
  frames(1, 0.25f);
  EXPECT_FALSE(barrier->IsBarrierActivated);
  EXPECT_TRUE(channels.died.empty());
  frames(1, 0.25f);
  EXPECT_EQ(channels.died, std::vector<EnemyType>{EnemyType::DEMENTOR});
}

TEST_F(EnemyTest, ThePlayerDetectorStartsTheAttackOnEntryAndAgainOnExit) {
  engine::Object* playerObject = nullptr;
  Enemy* spider = nullptr;
  EnemyPlayerDetector* detector = nullptr;
  engine::Object* crate = nullptr;
  build([&] {
    playerObject = &makePlayer(0.0f);
    spider = &makeEnemy(EnemyType::SPIDER, {0.0f, 0.0f, 20.0f}, spell(SpellElement::FIRE));
    auto& zone = at("Zone", {0.0f, 1.0f, 10.0f}, &spider->object());
    auto& volume = zone.addComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    // The depth of 4 around z = 10 reaches from 8 to 12, so the player is inside at z = 10 and
    // outside at 16.
    volume.size = {6.0f, 4.0f, 4.0f};
    detector = &zone.addComponent<EnemyPlayerDetector>();
    detector->PlayerLayerMask = layers(kPlayerLayer);
    // The crate waits outside on another layer. Its kinematic body lets it take part in trigger
    // contacts without being moved by physics, so only the layer mask can rule it out.
    crate = &at("Crate", {0.0f, 1.0f, 30.0f}, nullptr, kOtherLayer);
    crate->addComponent<engine::SphereCollider>().radius = 0.5f;
    crate->addComponent<engine::Rigidbody>().isKinematic = true;
  });
  frames(1);
  crate->transform().setPosition({0.0f, 1.0f, 10.0f});
  // Moving a transform does not report a contact by itself; the physics step has to find the
  // overlap first.
  frames(2);
  EXPECT_FALSE(detector->IsPlayerOnTrigger()) << "not the player";
  EXPECT_EQ(stateOf(*spider), "Idle");
  playerObject->transform().setPosition({0.0f, 1.0f, 10.0f});
  frames(2);
  EXPECT_TRUE(detector->IsPlayerOnTrigger());
  EXPECT_EQ(stateOf(*spider), "Attack");
  EXPECT_FALSE(spider->IsAttackingAlready) << "the detector does not set the distance rule's flag";
  // The crate stays inside the zone, so the flag must follow the player alone. Leaving triggers
  // the attack a second time, which takes the animator from "Attack" to "AttackAgain".
  playerObject->transform().setPosition({0.0f, 1.0f, 16.0f});
  frames(2);
  EXPECT_FALSE(detector->IsPlayerOnTrigger());
  EXPECT_EQ(stateOf(*spider), "AttackAgain");
}

TEST_F(EnemyTest, TypeReferencesLeftEmptyAreReportedWhenTheEnemyStarts) {
  build([&] {
    makePlayer(0.0f);
    makeEnemy(EnemyType::FIREBALL, {0.0f, 0.0f, 50.0f}, spell(SpellElement::FIRE), nullptr, "Bare");
    makeEnemy(EnemyType::TROLL, {0.0f, 0.0f, 50.0f}, spell(SpellElement::FIRE), nullptr, "Troll");
  });
  frames(1);
  // Collected over the whole scene. The troll lacks the same effects, so a check that ignored the
  // type would push the count above four.
  const auto warnings = logs.texts(engine::LogLevel::Warning);
  for (const char* field : {"FireballParticles", "Fireball_ParticlesToPlayOnBarrierHit",
                            "Fireball_ExtraParticleOnBarrierHit", "ParticlesToPlayOnHit"})
    EXPECT_TRUE(logs.contains(std::string("ENEMY: object 'Bare', component 'Enemy', field '") + field +
                              "': required for a FIREBALL but not set"))
        << field;
  EXPECT_EQ(warnings.size(), 4u) << "nothing for the troll";
}

}  // namespace
}  // namespace play_test
