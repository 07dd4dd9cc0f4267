// The barrier: its three-second timer, its three ways down, and what passes through it.
#include "play_fixture.h"

#include <cmath>

namespace play_test {
namespace {

// Drives a barrier around a standing player through its whole life: raised, grown, then brought
// down by its timer, by an enemy projectile or by a fireball. SetUp makes the player first,
// because the barrier is parented to it, and both go in one batch so their references are filled
// in before creation hooks run. Tests then step the world and read three things: the barrier's own
// fields, its particle scale and the channel log, where a rise is recorded as true and a fall as
// false. A BarrierBreak child is the sign that it was broken and did not just run out.
class BarrierTest : public PlayTest {
 protected:
  void SetUp() override {
    build([&] {
      playerObject = &makePlayer(0.0f);
      barrier = &makeBarrier(*playerObject);
    });
    frames(1);
  }
  glm::vec3 particlesScale() const { return barrier->BarrierParticles->transform().localScale(); }
  engine::ParticleSystem* breakEffect() const {
    // The break effect exists only once something has broken the barrier, so it is looked up by
    // name at each call, and null means nothing broke it.
    for (engine::Transform* child : barrier->transform().children())
      if (child->object().name == "BarrierBreak") return child->object().getComponent<engine::ParticleSystem>();
    return nullptr;
  }

  engine::Object* playerObject = nullptr;
  BarrierManager* barrier = nullptr;
};

TEST_F(BarrierTest, RisesGrowingAndFallsByItselfThreeSecondsLater) {
  EXPECT_EQ(barrier->BaseParticlesScale, glm::vec3(2.0f)) << "captured on creation";
  barrier->TurnOn();
  EXPECT_EQ(channels.barrier, std::vector<bool>{true});
  EXPECT_FALSE(health->CanBeHitted);
  EXPECT_TRUE(barrier->BarrierParticles->isPlaying());
  // The scale starts from zero on the raise itself, before a frame has run.
  EXPECT_EQ(particlesScale(), glm::vec3(0.0f));
  // Quarter seconds add up exactly: the twelfth frame reaches 3 s.
  frames(1, 0.25f);
  EXPECT_GT(particlesScale().x, 0.0f);
  EXPECT_LT(particlesScale().x, 2.0f) << "still growing";
  // With the frame above this makes eleven quarters, 2.75 s, one short of the fall.
  frames(10, 0.25f);
  EXPECT_TRUE(barrier->IsBarrierActivated) << "2.75 s in";
  EXPECT_EQ(particlesScale(), glm::vec3(2.0f)) << "fully grown after 0.3 s";
  EXPECT_FALSE(barrier->ParticlesOnBarierEnd->isPlaying());
  frames(1, 0.25f);
  EXPECT_FALSE(barrier->IsBarrierActivated) << "3 s in";
  EXPECT_EQ(channels.barrier, (std::vector<bool>{true, false}));
  EXPECT_TRUE(health->CanBeHitted);
  EXPECT_TRUE(barrier->ParticlesOnBarierEnd->isPlaying());
  EXPECT_FALSE(barrier->BarrierParticles->isEmitting());
  EXPECT_EQ(breakEffect(), nullptr) << "running out of time breaks nothing";
  // A single quarter second is enough for the whole shrink, so the scale is exactly zero
  // afterwards.
  frames(1, 0.25f);
  EXPECT_EQ(particlesScale(), glm::vec3(0.0f));
}

// Frame times that do not add up exactly (a sixtieth, a thirtieth of a second) still bring it
// down on the first frame whose summed times reach its duration.
TEST_F(BarrierTest, FallsOnTheFrameThatReachesItsDurationAtCommonFrameRates) {
  const struct {
    float duration;
    int fps;
  } cases[] = {{3.0f, 60}, {4.5f, 60}, {2.0f, 60}, {3.0f, 30}, {1.0f, 144}};
  for (const auto& c : cases) {
    barrier->BarrierDuration = c.duration;
    barrier->TurnOn();
    // Rounded, not truncated, so a product that lands just under a whole number still gives the
    // right count: 4.5 s at 60 frames a second is 270 frames.
    const int expected = static_cast<int>(std::lround(c.duration * static_cast<float>(c.fps)));
    int n = 0;
    // The cap of twice the expected count lets a barrier that never falls fail the check below
    // instead of hanging the test.
    while (barrier->IsBarrierActivated && n < 2 * expected) {
      frames(1, 1.0f / static_cast<float>(c.fps));
      ++n;
    }
    EXPECT_EQ(n, expected) << c.duration << " s at " << c.fps << " frames a second";
    frames(1);
  }
}

TEST_F(BarrierTest, RaisingItWhileUpChangesNothing) {
  barrier->TurnOn();
  frames(1, 1.0f);
  // A second raise that restarted the timer would put the cooldown back to 3 s, and one that
  // published again would add a second true to the log.
  barrier->TurnOn();
  EXPECT_EQ(channels.barrier, std::vector<bool>{true});
  EXPECT_FLOAT_EQ(barrier->BarrierCooldown, 2.0f);
}

TEST_F(BarrierTest, AnEnemyProjectileIsStoppedAndBreaksIt) {
  barrier->TurnOn();
  // Twenty frames are 0.4 s, past the 0.3 s growth, so the barrier is at full size when it is hit.
  frames(20);
  auto& shot = makeProjectile(ProjectileTeam::FOR_PLAYER, SpellElement::FIRE, {0.0f, 1.0f, 4.0f});
  shot.SetTargetAndMove(*player, EnemyType::MAGE_ON_PLATFORM);
  // The projectile is destroyed on contact, so its end is read through a ref, which turns false,
  // and not through the plain reference.
  const auto flying = shot.ref<ProjectileManager>();
  int framesToFall = 0;
  // Stopping on the very frame of the fall matters: the checks below must still catch the
  // particles partway through their shrink.
  while (barrier->IsBarrierActivated && framesToFall < 100) {
    frames(1);
    ++framesToFall;
  }
  EXPECT_FALSE(flying);
  EXPECT_EQ(channels.barrier, (std::vector<bool>{true, false}));
  EXPECT_TRUE(channels.hits.empty()) << "stopped before it reached the player";
  EXPECT_TRUE(channels.died.empty());
  ASSERT_NE(breakEffect(), nullptr);
  EXPECT_EQ(breakEffect()->transform().localPosition(), glm::vec3(0.0f));
  EXPECT_TRUE(breakEffect()->isPlaying());
  EXPECT_FALSE(barrier->ParticlesOnBarierEnd->isPlaying());
  // The shrink takes Barier_HideAnimation_Duration, not a single frame.
  EXPECT_GT(particlesScale().x, 0.0f);
  frames(5);
  EXPECT_EQ(particlesScale(), glm::vec3(0.0f));
}

TEST_F(BarrierTest, TwoEnemyProjectilesInOneStepBreakItOnce) {
  barrier->TurnOn();
  std::vector<engine::Ref<ProjectileManager>> shots;
  // Both start about 2.16 from the barrier's centre, inside the 2.25 at which the two radii (2 and
  // 0.25) touch, so both are in contact in the same physics step.
  for (float x : {-0.5f, 0.5f}) {
    auto& shot = makeProjectile(ProjectileTeam::FOR_PLAYER, SpellElement::FIRE, {x, 1.0f, 2.1f});
    shot.SetTargetAndMove(*player, EnemyType::TROLL);
    shots.push_back(shot.ref<ProjectileManager>());
  }
  frames(1);
  EXPECT_EQ(channels.barrier, (std::vector<bool>{true, false}));
  // Exactly one ref must have gone; which of the two is left open, since contact order is not part
  // of the rule.
  EXPECT_EQ(static_cast<int>(!shots[0]) + static_cast<int>(!shots[1]), 1) << "the second found the barrier down";
  frames(30);
  EXPECT_EQ(channels.hits, std::vector<EnemyType>{EnemyType::TROLL}) << "and went on to hit the player";
}

TEST_F(BarrierTest, ThePlayersOwnSpellsPassThrough) {
  barrier->TurnOn();
  auto& target = makeEnemy(EnemyType::SPIDER, {0.0f, 0.0f, 10.0f}, spell(SpellElement::ICE));
  // Starts inside the barrier and must cross its surface at z = 2. After 30 frames at 0.2 a frame
  // it is near z = 5, and all 70 frames take 1.4 s, too short for the timer to interfere.
  auto& shot = makeProjectile(ProjectileTeam::FOR_ENEMY, SpellElement::ICE, {0.0f, 1.0f, -1.0f});
  shot.SetTargetAndMove(target);
  frames(30);
  EXPECT_EQ(channels.barrier, std::vector<bool>{true});
  EXPECT_TRUE(barrier->IsBarrierActivated);
  frames(40);
  EXPECT_EQ(target.GetStatus(), EnemyStatus::DEAD);
}

// A fireball flying into the raised barrier dies there; whether the barrier goes with it
// is the barrier's setting.
class FireballOnBarrierTest : public BarrierTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FireballOnBarrierTest, TheFireballDiesAndTheBarrierFallsOnlyWhenSetTo) {
  const bool destroying = GetParam();
  barrier->IsProjectileDestroyingBarier = destroying;
  Enemy* fireball = nullptr;
  build([&] {
    fireball = &makeEnemy(EnemyType::FIREBALL, {0.0f, 0.0f, 8.0f}, spell(SpellElement::ICE), nullptr, "Fireball");
    fireball->Fireball_GetHit_Offset = glm::vec3(0.0f);
    fireball->Fireball_ParticlesToPlayOnBarrierHit = effect("Burst", &fireball->object()).ref<engine::ParticleSystem>();
    fireball->Fireball_ExtraParticleOnBarrierHit = effect("Sparks", &fireball->object()).ref<engine::ParticleSystem>();
  });
  barrier->TurnOn();
  const double raisedAt = world.clock().time;
  frames(1);
  fireball->SetAttack(true);
  const auto flying = fireball->ref<Enemy>();
  // Copied out beforehand, because the fireball and its fields are gone by the time the burst is
  // checked.
  const auto burst = fireball->Fireball_ParticlesToPlayOnBarrierHit;
  int n = 0;
  while (flying && n++ < 100) frames(1);
  ASSERT_FALSE(flying);
  EXPECT_TRUE(logs.contains("[Fireball]Playing hit barrier part"));
  ASSERT_TRUE(burst);
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_TRUE(channels.died.empty());
  if (destroying) {
    EXPECT_EQ(channels.barrier, (std::vector<bool>{true, false}));
    ASSERT_NE(breakEffect(), nullptr);
    frames(1);
    EXPECT_EQ(particlesScale(), glm::vec3(0.0f)) << "down at once, without the shrink";
  } else {
    EXPECT_EQ(channels.barrier, std::vector<bool>{true});
    EXPECT_EQ(breakEffect(), nullptr);
    // Three seconds less the clock time since the raise; the tolerance covers the rounding of
    // summed frame times.
    EXPECT_NEAR(barrier->BarrierCooldown, 3.0f - static_cast<float>(world.clock().time - raisedAt), 1e-4f)
        << "its time runs on unchanged";
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, FireballOnBarrierTest, ::testing::Bool());

}  // namespace
}  // namespace play_test
