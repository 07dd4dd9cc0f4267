// Clip events of enemies: melee blows, projectiles, physics and ragdoll parts, and the
// dragon's flame detector with its single hit per arming.
#include "../combat/play_fixture.h"

#include "spellstride/enemies/DragonDetectFlameThrowingParticles.h"
#include "spellstride/enemies/EnemyAnimationEvents.h"

#include <glm/geometric.hpp>

namespace play_test {
namespace {

// Drives the handlers that animation clips call on an enemy, some directly and some through a
// playing attack clip, and checks the hits, physics state and particles that follow. Most tests
// assemble a scene inside build(), advance it with frames() and read the fixture's channels and
// logs; the first makes its own bare world because it must start without listeners. In the dragon
// tests an attack or a clip event arms the detector, and the player's contact with its volume then
// publishes one hit and disarms it.
class AnimationEventsTest : public PlayTest {};

TEST(MeleeEvent, WithNobodyListeningItLooksForNoEnemy) {
  registerGameTypes();
  engine::log::setConsoleEnabled(false);
  engine::World world;
  engine::LogCapture logs;
  auto& events = world.createObject("Orphan").addComponent<EnemyAnimationEvents>();
  // The channel is shared by the whole process, so a subscriber left over from another test would
  // send the call below down the searching path and produce the warning.
  ASSERT_TRUE(GameAction::PlayerGetHit.empty());
  events.CastMeleeAttack();
  EXPECT_TRUE(logs.texts(engine::LogLevel::Warning).empty());

  ChannelLog channels;  // now someone listens, and the missing enemy shows
  events.CastMeleeAttack();
  EXPECT_TRUE(channels.hits.empty());
  EXPECT_TRUE(logs.contains("[Orphan]CastMeleeAttack: no Enemy on this object or above it"));
}

TEST_F(AnimationEventsTest, AnAttackClipLaunchesOneBoltAndStrikesWithTheEnemysType) {
  Enemy* mage = nullptr;
  build([&] {
    makePlayer(0.0f);
    mage = &makeEnemy(EnemyType::MAGE_ON_PLATFORM, {0.0f, 0.0f, 12.0f}, spell(SpellElement::ICE), nullptr, "Mage");
    auto& model = *mage->ModelTransform;
    model.getComponent<engine::Animator>()->controller =
        world.assets().load<engine::AnimatorController>("Enemies/CasterAnimator");
    auto& events = model.addComponent<EnemyAnimationEvents>();
    events.ProjectilePrefab = world.assets().prefab("Enemies/EnemyBolt");
    events.ProjectilesInstancingTransform = at("Wand", {0.5f, 1.5f, 11.0f}, &model).ref();
  });
  frames(1);
  GameAction::PlayerBarrierStatusChanged.publish(true);  // shielded, so the player outlives the blow
  mage->SetAttack(true);
  frames(6);  // 0.1 s into the clip: the bolt
  const auto bolts = world.findAll<ProjectileManager>();
  ASSERT_EQ(bolts.size(), 1u);
  EXPECT_TRUE(bolts[0]->IsMoving);
  EXPECT_EQ(bolts[0]->EnemyTypeCastedProjectile, EnemyType::MAGE_ON_PLATFORM);
  // The bolt is already in flight by this frame, so its distance from the wand is bounded by one
  // unit instead of being compared exactly.
  EXPECT_LT(glm::distance(bolts[0]->transform().position(), glm::vec3(0.5f, 1.5f, 11.0f)), 1.0f);
  EXPECT_TRUE(channels.hits.empty());
  frames(5);  // 0.2 s: the blow
  EXPECT_EQ(channels.hits, std::vector<EnemyType>{EnemyType::MAGE_ON_PLATFORM});
  frames(40);
  // One entry comes from the blow in the clip and the other from the bolt reaching the player.
  // Both carry the type of the enemy that attacked, and the barrier prevents the death but not the
  // published hits.
  EXPECT_EQ(channels.hits, (std::vector<EnemyType>{EnemyType::MAGE_ON_PLATFORM, EnemyType::MAGE_ON_PLATFORM}));
  EXPECT_EQ(world.findFirst<ProjectileManager>(), nullptr) << "the bolt ended on the player";
  EXPECT_TRUE(channels.died.empty());
}

TEST_F(AnimationEventsTest, PhysicsAndRagdollEvents) {
  EnemyAnimationEvents* events = nullptr;
  engine::Rigidbody* main = nullptr;
  engine::BoxCollider* mainCollider = nullptr;
  std::vector<engine::Rigidbody*> parts;
  std::vector<engine::SphereCollider*> partColliders;
  build([&] {
    auto& troll = at("Troll", {0.0f, 10.0f, 0.0f});
    main = &troll.addComponent<engine::Rigidbody>();
    // Kinematic here and trigger on the collider below are the opposite of what RunPhysics leaves
    // behind, so the checks after it cannot pass on default values.
    main->isKinematic = true;
    mainCollider = &troll.addComponent<engine::BoxCollider>();
    mainCollider->isTrigger = true;
    auto& rig = at("Rig", {20.0f, 10.0f, 0.0f});
    for (const char* name : {"Hip", "Arm"}) {
      auto& part = at(name, {20.0f, 10.0f, 0.0f}, &rig);
      parts.push_back(&part.addComponent<engine::Rigidbody>());
      parts.back()->useGravity = false;
      partColliders.push_back(&part.addComponent<engine::SphereCollider>());
    }
    events = &troll.addComponent<EnemyAnimationEvents>();
    events->MainRigidbody = main->ref<engine::Rigidbody>();
    events->MainCollider = mainCollider->ref<engine::Collider>();
    events->ModelOfRagdoll = rig.ref();
  });
  events->RunPhysics();
  EXPECT_FALSE(main->isKinematic);
  EXPECT_FALSE(mainCollider->isTrigger);

  events->LoadRagdollFromModel();
  // The second load appends the same two bodies again, giving Hip, Arm, Hip, Arm, which is why
  // index 2 is the first part once more.
  events->LoadRagdollFromModel();
  ASSERT_EQ(events->RagdollParts.size(), 4u) << "not emptied first";
  EXPECT_EQ(events->RagdollParts[2].get(), parts[0]);
  events->RunRagdoll({0.0f, 0.0f, 1.0f}, 10.0f);
  frames(1);
  for (auto* part : parts) {
    EXPECT_FALSE(part->isKinematic);
    // A force acting for one frame adds force times frame time to the velocity of a body of unit
    // mass. Each body is listed twice, so it gains 2 * 10 / 60, about 0.33.
    EXPECT_NEAR(part->velocity.z, 2.0f * 10.0f * kFrame, 1e-4f) << "each listed body pushed once per entry";
  }

  events->TurnOffRagdollColliders();
  for (auto* collider : partColliders) EXPECT_FALSE(collider->enabled());
  EXPECT_TRUE(mainCollider->enabled()) << "only the rig's colliders";
}

class DragonTest : public AnimationEventsTest {
 protected:
  void SetUp() override {
    build([&] {
      playerObject = &makePlayer(0.0f);
      dragon = &makeEnemy(EnemyType::DRAGON, {0.0f, 0.0f, 30.0f}, spell(SpellElement::FIRE), nullptr, "Dragon");
      // Below the animator's object, where the clip events look for it.
      auto& breath = at("Breath", {0.0f, 1.0f, 20.0f}, &*dragon->ModelTransform);
      auto& volume = breath.addComponent<engine::BoxCollider>();
      volume.isTrigger = true;
      volume.size = {4.0f, 4.0f, 6.0f};
      detector = &breath.addComponent<DragonDetectFlameThrowingParticles>();
      detector->PlayerLayerMask = layers(kPlayerLayer);
      detector->ParticlesFlames = effect("Flames", &breath).ref<engine::ParticleSystem>();
      detector->ParticlesFlames->emissionRate = 50.0f;
      dragon->DragonDetectFlameThrowingParticles = detector->ref<DragonDetectFlameThrowingParticles>();
      events = &dragon->ModelTransform->addComponent<EnemyAnimationEvents>();
      // The events and the detector share one particle system, so what the events start or clear
      // can be read through the detector.
      events->FlameThrowingParticles = detector->ParticlesFlames;
    });
    frames(1);
  }
  // The player runs into the flames and back out.
  void passThroughFlames() {
    // The volume is 6 deep around z = 20 and so reaches from 17 to 23. The player is put at its
    // centre and then back at 0, well outside, with two frames at each place for the contact to be
    // noticed.
    playerObject->transform().setPosition({0.0f, 1.0f, 20.0f});
    frames(2);
    playerObject->transform().setPosition({0.0f, 1.0f, 0.0f});
    frames(2);
  }
  engine::Object* playerObject = nullptr;
  Enemy* dragon = nullptr;
  DragonDetectFlameThrowingParticles* detector = nullptr;
  EnemyAnimationEvents* events = nullptr;
};

TEST_F(DragonTest, AnArmedDetectorHitsOncePerArming) {
  EXPECT_FALSE(detector->IsActivated);
  passThroughFlames();
  EXPECT_TRUE(channels.hits.empty()) << "unarmed";

  GameAction::PlayerBarrierStatusChanged.publish(true);  // refused hits disarm all the same
  // Starting the attack is enough to arm the dragon's detector; no clip event has to be played
  // first.
  dragon->SetAttack(true);
  EXPECT_TRUE(detector->IsActivated);
  passThroughFlames();
  passThroughFlames();
  EXPECT_EQ(channels.hits, std::vector<EnemyType>{EnemyType::DRAGON});
  // Covers all three passes so far: neither the unarmed one nor the one after the hit gets as far
  // as logging a contact.
  EXPECT_EQ(logs.count("[Breath]Particle collision with player"), 1);
  EXPECT_TRUE(channels.died.empty());

  GameAction::PlayerBarrierStatusChanged.publish(false);
  // Arms the detector again through the clip event instead of a new attack. The barrier is down by
  // now, so the next hit also kills.
  events->TurnOnDragonDetectingParticles();
  passThroughFlames();
  EXPECT_EQ(channels.hits, (std::vector<EnemyType>{EnemyType::DRAGON, EnemyType::DRAGON}));
  EXPECT_EQ(channels.died, std::vector<EnemyType>{EnemyType::DRAGON});
}

TEST_F(DragonTest, SomethingElseInTheFlamesLeavesItArmed) {
  auto& crate = at("Crate", {0.0f, 1.0f, 40.0f}, nullptr, kOtherLayer);
  crate.addComponent<engine::SphereCollider>();
  // A kinematic body stays where the test puts it, so the crate neither falls nor gets pushed out
  // of the volume.
  crate.addComponent<engine::Rigidbody>().isKinematic = true;
  detector->EnableTrigger();
  // The crate was made at z = 40, outside the volume, and is moved in only after arming, so its
  // entry is seen by an armed detector.
  crate.transform().setPosition({0.0f, 1.0f, 20.0f});
  frames(2);
  EXPECT_TRUE(detector->IsActivated);
  EXPECT_TRUE(channels.hits.empty());
}

TEST_F(DragonTest, TurningTheFlamesOffStopsThemAndClearsTheAir) {
  events->RunFlameThrowingParticles();
  events->TurnOnDragonDetectingParticles();
  frames(10);
  // At 50 particles a second, ten frames emit about 8. Without this check the zero count at the
  // end could pass with nothing ever emitted.
  ASSERT_GT(detector->ParticlesFlames->particleCount(), 0u);
  events->TurnOffRagonParticles();
  EXPECT_FALSE(detector->IsActivated);
  EXPECT_FALSE(detector->ParticlesFlames->isEmitting());
  // Stopping the emission alone would let the living particles finish their time, so a count of
  // zero with no frame in between means they were removed.
  EXPECT_EQ(detector->ParticlesFlames->particleCount(), 0u);
}

}  // namespace
}  // namespace play_test
