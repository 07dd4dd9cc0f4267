// Particle effects: emission, play, stop, clear, moving, detaching, templates and repeatability.
#include "engine/particles/particle_system.h"
#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/particles/particle_service.h"
#include "engine/particles/register_particle_types.h"

#include "../../support/temp_dir.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

namespace {

using engine::ParticleSystem;

// Each test gets a fresh world on the particle test data. The world member is built before the
// constructor body registers the types, which still comes before a test adds a component or loads
// a template.
struct ParticleTest : ::testing::Test {
  ParticleTest() { engine::registerParticleTypes(); }

  // A steady effect: 8 particles a second, each living 1 s, none at the start.
  ParticleSystem& effect(const std::string& name = "Effect", engine::Object* parent = nullptr) {
    // Adding the component already starts it playing, so the fields below change a running effect
    // that has not yet been stepped.
    auto& ps = world.createObject(name, parent).addComponent<ParticleSystem>();
    ps.emissionRate = 8.0f;
    ps.startLifetime = 1.0f;
    ps.startSpeed = 2.0f;
    ps.spreadAngle = 0.0f;
    return ps;
  }
  // A quarter second at 8 particles a second gives exactly 2 a frame, with no rounding, and the
  // counts in these tests rest on that.
  void run(int frames, float dt = 0.25f) {
    for (int i = 0; i < frames; ++i) world.step(dt);
  }

  engine::World world{PARTICLES_TEST_DATA_DIR};
};

TEST_F(ParticleTest, PlaysOnAwakeAndEmitsAtItsRateUntilTheLifetimeBalancesIt) {
  ParticleSystem& ps = effect();
  EXPECT_TRUE(ps.isPlaying());
  run(2);
  EXPECT_EQ(ps.particleCount(), 4u);
  // Eight frames emit 16 particles. Those of the first four frames have reached an age of 1 s and
  // are gone, which leaves 8.
  run(6);
  EXPECT_EQ(ps.particleCount(), 8u);  // one second's worth alive at any time
  // The comparison is strict because a particle is removed as soon as its age reaches its
  // lifetime.
  for (const auto& p : ps.particles()) EXPECT_LT(p.age, p.lifetime);
}

TEST_F(ParticleTest, ParticlesMoveAlongTheForwardAndFallWithGravity) {
  ParticleSystem& ps = effect();
  // The effect began playing when it was created, so it is stopped and emptied to make the burst
  // below belong to a new start.
  ps.stop();
  ps.clear();
  ps.emissionRate = 0.0f;
  ps.burstCount = 1;
  ps.gravityModifier = 1.0f;
  ps.play();
  world.step(0.25f);  // emitted
  // A particle does not move in the step that emits it, so only this half second counts: 2 × 0.5 =
  // 1 along z, and a fall speed of 9.81 × 0.5.
  world.step(0.5f);
  ASSERT_EQ(ps.particleCount(), 1u);
  const auto& p = ps.particles()[0];
  EXPECT_NEAR(p.velocity.z, 2.0f, 1e-5f);
  EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-4f);
  EXPECT_NEAR(p.position.z, 1.0f, 1e-5f);
  EXPECT_EQ(p.size, 1.0f);
  EXPECT_EQ(p.colour, glm::vec4(1.0f));
}

TEST_F(ParticleTest, AStartRadiusSpreadsABurstAlongItsDirectionsFromTheFirstFrame) {
  ParticleSystem& ps = effect();
  ps.stop();
  ps.emissionRate = 0.0f;
  ps.burstCount = 60;
  ps.spreadAngle = 180.0f;
  // At this speed and a step of 1 ms a particle travels about a millionth of a unit, so its
  // distance from the centre comes from the start radius alone.
  ps.startSpeed = 0.001f;
  ps.startRadius = 2.0f;
  // A fixed seed keeps the check on the farthest particle from depending on chance.
  ps.randomSeed = 7;
  ps.play();
  world.step(0.001f);
  ASSERT_EQ(ps.particleCount(), 60u);
  float farthest = 0.0f;
  for (const auto& p : ps.particles()) {
    EXPECT_LE(glm::length(p.position), 2.0f + 1e-4f);
    EXPECT_GE(glm::dot(p.position, p.velocity), 0.0f) << "out along its own direction";
    farthest = std::max(farthest, glm::length(p.position));
  }
  // Particles all left at the centre would pass both checks in the loop, so this one proves that
  // they were spread out.
  EXPECT_GT(farthest, 1.5f);
}

TEST_F(ParticleTest, StopEndsEmissionAndLetsLiveParticlesFinish) {
  ParticleSystem& ps = effect();
  run(8);
  ps.stop();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());
  world.step(0.25f);
  EXPECT_EQ(ps.particleCount(), 6u);  // the oldest two died, nothing new
  // The six left are aged 0.25, 0.5 and 0.75 s in pairs, so three more quarters of a second end
  // the last of them.
  run(3);
  EXPECT_EQ(ps.particleCount(), 0u);
  ps.play();
  run(1);
  EXPECT_EQ(ps.particleCount(), 2u);
}

TEST_F(ParticleTest, ClearRemovesLiveParticlesAndEmissionGoesOn) {
  ParticleSystem& ps = effect();
  run(4);
  ps.clear();
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_TRUE(ps.isPlaying());
  // Eight particles were alive before the clear, so a count of 2 shows that only this frame's
  // emission is there.
  run(1);
  EXPECT_EQ(ps.particleCount(), 2u);
}

TEST_F(ParticleTest, PlayingAgainWhilePlayingCarriesOn) {
  ParticleSystem& ps = effect();
  ps.burstCount = 5;
  run(1);
  // Were this to restart the effect, the burst would come again and the count would be 14 instead
  // of 9.
  ps.play();
  run(1);
  EXPECT_EQ(ps.particleCount(), 9u);  // one burst and two frames of emission
}

TEST_F(ParticleTest, ANonLoopingEffectStopsPlayingOnceItsParticlesAreGone) {
  ParticleSystem& ps = effect();
  ps.loop = false;
  ps.duration = 0.5f;
  // Two frames use up the 0.5 s duration. Emission is over, but the effect counts as playing while
  // its 4 particles live.
  run(2);
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 4u);
  // After these frames the first pair has died and the second is 0.75 s old, so the effect is
  // still playing. One more frame ends both.
  run(3);
  EXPECT_TRUE(ps.isPlaying());
  run(1);
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleTest, LoopingEffectsBurstAtTheStartOfEveryCycle) {
  ParticleSystem& ps = effect();
  ps.emissionRate = 0.0f;
  ps.burstCount = 3;
  ps.duration = 0.5f;
  // The long lifetime keeps every burst alive, so the total counts bursts: three of 3 particles.
  // The third falls exactly at the end of the fourth frame.
  ps.startLifetime = 10.0f;
  run(4);  // cycles start at 0, 0.5 and 1.0
  EXPECT_EQ(ps.particleCount(), 9u);
}

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
  ParticleSystem& ps = effect();
  ps.maxParticles = 3;
  // No particle dies within the 2 s run, so the count stays at 3 because of the cap. Uncapped, 16
  // would be alive.
  ps.startLifetime = 10.0f;
  run(8);
  EXPECT_EQ(ps.particleCount(), 3u);
}

TEST_F(ParticleTest, AnyRateFromAFileEmitsNoMoreThanTheCap) {
  // A cap set in code past the most a file may ask for is held to that most too.
  for (const int cap : {50, std::numeric_limits<int>::max()})
    for (const float rate : {3e38f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
      ParticleSystem& ps = effect();
      // These rates give a particle count that no integer can hold, or no number at all, so the
      // amount has to be limited before it is converted.
      ps.emissionRate = rate;
      ps.burstCount = std::numeric_limits<int>::max();
      ps.maxParticles = cap;
      ps.loop = true;
      run(3);
      // Only the upper limit is checked, so an effect that emits nothing for a rate that is not a
      // number passes too.
      EXPECT_LE(ps.particleCount(), static_cast<std::size_t>(std::min(cap, ParticleSystem::kMostParticles)))
          << cap << " " << rate;
    }
}

// maxParticles as a file gives it: up to kMostParticles, anything else refused with the file,
// object, component and field, the default kept and the rest of the effect loaded.
TEST(ParticleFile, MaxParticlesBeyondTheMostIsRefusedNamingTheFile) {
  // One value written into the scene file as raw JSON, with the field value and the error text
  // expected after loading.
  struct Case {
    const char* value;
    int loaded;
    const char* error;  // after "field 'maxParticles': "; empty: none
  };
  // The values sit on both sides of the limit and of the largest int, where narrowing before the
  // range check could turn 2147483648 negative. 1e9 is refused for its type, since JSON reads it
  // as a floating-point number. A refused value leaves the default of 1000.
  const Case cases[] = {
      {"0", 0, ""},
      {"10000", 10000, ""},
      {"10001", 1000, "expected a whole number from 0 to 10000, got 10001"},
      {"2147483647", 1000, "expected a whole number from 0 to 10000, got 2147483647"},
      {"2147483648", 1000, "expected a whole number from 0 to 10000, got 2147483648"},
      {"-1", 1000, "expected a whole number from 0 to 10000, got -1"},
      {"1e9", 1000, "expected a whole number, got 1000000000.0"},
      {"\"many\"", 1000, "expected a whole number, got \"many\""},
  };
  // This test does not use the fixture, so it has to register the types before the scene names
  // one.
  engine::registerParticleTypes();
  for (const Case& c : cases) {
    const test_support::TempDir assets;
    std::filesystem::create_directories(assets / "Scenes");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the scene is loaded.
    std::ofstream(assets / "Scenes" / "Effect.json")
        << R"({"objects": [{"name": "Sparks", "components": [{"type": "ParticleSystem", "fields": )"
        << R"({"burstCount": 7, "maxParticles": )" << c.value << "}}]}]}";
    // The capture starts before the world exists, so errors logged during loading are caught.
    engine::LogCapture log;
    engine::World world{assets.path().string()};
    ASSERT_TRUE(world.loadScene("Scenes/Effect.json")) << c.value;
    const auto* ps = world.findFirst<ParticleSystem>();
    ASSERT_NE(ps, nullptr) << c.value;
    EXPECT_EQ(ps->maxParticles, c.loaded) << c.value;
    EXPECT_EQ(ps->burstCount, 7) << c.value;
    // Accepted values leave this list empty, so the comparison below also demands that they log no
    // error at all.
    std::vector<std::string> errors;
    if (*c.error)
      errors.push_back(std::string("LOAD: Scenes/Effect.json: object 'Sparks', component 'ParticleSystem', field ") +
                       "'maxParticles': " + c.error);
    EXPECT_EQ(log.texts(engine::LogLevel::Error), errors) << c.value;
  }
}

TEST_F(ParticleTest, LocalParticlesRideAlongAndWorldParticlesStayBehind) {
  ParticleSystem& local = effect("Local");
  ParticleSystem& inWorld = effect("World");
  inWorld.simulationSpace = engine::SimulationSpace::World;
  // Without a speed of their own, particles change place only if the effect carries them, which
  // allows exact comparisons below.
  for (auto* ps : {&local, &inWorld}) ps->startSpeed = 0.0f;
  run(1);
  ASSERT_EQ(local.particleCount(), 2u);
  ASSERT_EQ(inWorld.particleCount(), 2u);
  for (auto* ps : {&local, &inWorld}) ps->transform().setPosition({5.0f, 0.0f, 0.0f});
  run(1);
  EXPECT_EQ(local.worldPosition(local.particles()[0]), glm::vec3(5.0f, 0.0f, 0.0f));
  EXPECT_EQ(inWorld.worldPosition(inWorld.particles()[0]), glm::vec3(0.0f));
  // New particles are added at the end of the list, so the last one is from the step after the
  // move and the first from before it.
  EXPECT_EQ(inWorld.worldPosition(inWorld.particles().back()), glm::vec3(5.0f, 0.0f, 0.0f));  // emitted after the move
}

TEST_F(ParticleTest, WorldSpaceEmissionFollowsTheEffectsRotation) {
  ParticleSystem& ps = effect();
  ps.simulationSpace = engine::SimulationSpace::World;
  ps.transform().setEulerAngles({0.0f, 90.0f, 0.0f});  // forward becomes +x
  run(1);
  ASSERT_FALSE(ps.particles().empty());
  // In world space a velocity is stored along the world's axes, so the start speed of 2 shows up
  // on x after the turn.
  EXPECT_NEAR(ps.particles()[0].velocity.x, 2.0f, 1e-5f);
  EXPECT_NEAR(ps.particles()[0].velocity.z, 0.0f, 1e-5f);
}

TEST_F(ParticleTest, DetachToRootKeepsTheWorldPositionAndOutlivesTheOldParent) {
  engine::Object& enemy = world.createObject("Enemy");
  enemy.transform().setLocalPosition({0.0f, 0.0f, 20.0f});
  ParticleSystem& hit = effect("Hit", &enemy);
  hit.transform().setLocalPosition({1.0f, 2.0f, 0.0f});
  // A handle can tell whether the effect still exists, which the plain reference could not if
  // destroying the enemy took it along.
  engine::Ref<ParticleSystem> handle = hit.ref<ParticleSystem>();
  hit.detachToRoot();
  EXPECT_EQ(hit.object().parent(), nullptr);
  EXPECT_EQ(hit.transform().position(), glm::vec3(1.0f, 2.0f, 20.0f));
  world.destroy(enemy);
  run(2);
  ASSERT_TRUE(handle);
  // Two frames of 2 particles each show that the effect kept emitting after its old parent was
  // destroyed.
  EXPECT_EQ(handle->particleCount(), 4u);
}

TEST_F(ParticleTest, PlayStopAndClearReachEffectsBelow) {
  ParticleSystem& parent = effect("Flames");
  ParticleSystem& child = effect("Embers", &parent.object());
  // Both effects started on creation, so they are stopped first. The child can then be playing
  // only because the parent's play reached it.
  for (auto* ps : {&parent, &child}) {
    ps->stop();
    ps->playOnAwake = false;
  }
  parent.play();
  EXPECT_TRUE(child.isPlaying());
  run(2);
  parent.stop();
  EXPECT_FALSE(child.isPlaying());
  // Stopping through the parent ends the child's emission but keeps its 4 live particles, which
  // the clear then removes.
  EXPECT_EQ(child.particleCount(), 4u);
  parent.clear();
  EXPECT_EQ(child.particleCount(), 0u);
}

TEST_F(ParticleTest, DeactivatingStopsAndClearsAndReactivatingPlaysOnAwake) {
  ParticleSystem& ps = effect();
  run(2);
  ps.object().setActive(false);
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_FALSE(ps.isPlaying());
  // Time spent inactive must not be made up later: the count at the end is one frame's emission,
  // not three.
  run(2);
  ps.object().setActive(true);
  EXPECT_TRUE(ps.isPlaying());
  run(1);
  EXPECT_EQ(ps.particleCount(), 2u);
}

TEST_F(ParticleTest, TemplatesSpawnedAsChildrenPlayWhereTheyAreAndRemoveThemselves) {
  engine::Object& barrier = world.createObject("Barrier");
  barrier.transform().setLocalPosition({0.0f, 1.0f, 30.0f});
  auto prefab = world.assets().prefab("Prefabs/BarrierBreak");
  ASSERT_NE(prefab, nullptr);
  engine::Object* spawned = world.instantiate(*prefab, &barrier);
  ASSERT_NE(spawned, nullptr);
  // The template plays from the moment it is spawned. Moving it to its parent's origin before the
  // first step makes it emit at the barrier, at (0, 1, 30).
  spawned->transform().setLocalPosition(glm::vec3(0.0f));
  auto* ps = spawned->getComponent<ParticleSystem>();
  ASSERT_TRUE(ps && ps->isPlaying());
  engine::Ref<engine::Object> handle = spawned->ref();
  world.step(0.25f);
  ASSERT_EQ(ps->particleCount(), 12u);
  // Particles have not moved yet in the step that emitted them, so this is the point of emission.
  const glm::vec3 first = ps->worldPosition(ps->particles()[0]);
  EXPECT_NEAR(glm::distance(first, glm::vec3(0.0f, 1.0f, 30.0f)), 0.0f, 1e-4f);
  auto* smoke = spawned->findChild("Smoke")->getComponent<ParticleSystem>();
  EXPECT_FALSE(smoke->isPlaying());  // its own playOnAwake is off
  // The effect may be destroyed during these frames, so from here on only the handle is used and
  // not the raw pointers.
  run(5);
  EXPECT_FALSE(handle);  // played out, then destroyed by its stop action
  EXPECT_EQ(world.service<engine::ParticleService>().liveParticleCount(), 0u);
}

TEST_F(ParticleTest, OperationsAreReachableByName) {
  ParticleSystem& ps = effect();
  // The operations take no argument here, so they are bound with a null one and an empty context,
  // then called on the component.
  engine::LoadContext ctx;
  (*ps.type().op("Stop")->bind(nullptr, ctx))(&ps);
  EXPECT_FALSE(ps.isPlaying());
  (*ps.type().op("Play")->bind(nullptr, ctx))(&ps);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_NE(ps.type().op("Clear"), nullptr);
  EXPECT_NE(ps.type().op("DetachToRoot"), nullptr);
}

// Runs two effects with equal settings for one second in a world of their own and returns the
// particles' world positions, one effect after the other. A seed of 0 asks for automatic seeds.
std::vector<glm::vec3> simulateRun(std::uint32_t seed) {
  engine::registerParticleTypes();
  engine::World world;
  std::vector<glm::vec3> out;
  for (int i = 0; i < 2; ++i) {
    auto& ps = world.createObject("Spray").addComponent<ParticleSystem>();
    ps.spreadAngle = 60.0f;
    ps.gravityModifier = 0.5f;
    ps.randomSeed = seed;
    // Creation already started the effect with its default seed, and the seed is read when play
    // begins, so a stop must come first or play would just carry on.
    ps.stop();
    ps.play();  // picks up the seed
  }
  for (int f = 0; f < 30; ++f) world.step(1.0f / 30.0f);
  for (auto* ps : world.findAll<ParticleSystem>())
    for (const auto& p : ps->particles()) out.push_back(ps->worldPosition(p));
  return out;
}

TEST(ParticleDeterminism, RunsRepeatAndSeedsDecide) {
  const auto automatic = simulateRun(0);
  // Each effect contributes 10 particles. The assertion has to hold before the list is split at 10
  // below.
  ASSERT_EQ(automatic.size(), 20u);
  EXPECT_EQ(simulateRun(0), automatic);
  // Automatic seeds differ between effects; an explicit seed makes them alike.
  const std::vector<glm::vec3> firstHalf(automatic.begin(), automatic.begin() + 10);
  const std::vector<glm::vec3> secondHalf(automatic.begin() + 10, automatic.end());
  EXPECT_NE(firstHalf, secondHalf);
  // Both effects stand at the origin with the same settings, so with a shared seed their halves
  // must match to the last bit.
  const auto seeded = simulateRun(42);
  EXPECT_EQ(std::vector<glm::vec3>(seeded.begin(), seeded.begin() + 10),
            std::vector<glm::vec3>(seeded.begin() + 10, seeded.end()));
  EXPECT_NE(seeded, automatic);
}

}  // namespace
