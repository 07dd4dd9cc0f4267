// Bodies: gravity and landing, rest, kinematic bodies, force modes, explosions, ragdoll-style
// nested bodies, and bad values that must not break the step.
#include "physics_fixture.h"

#include "engine/core/log.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

namespace physics_test {
namespace {

// Drops, pushes and pins bodies, runs the world for a set number of steps and compares positions
// and velocities with values worked out by hand. The force tests turn gravity off and read the
// result after a single step, so they can use tight limits. The landing tests run for seconds of
// simulated time and use looser ones. They share one test body, which receives its shape as a
// function along with the height at which that shape should come to rest.
class RigidbodyTest : public PhysicsTest {
 public:
  engine::Rigidbody& body(engine::Object& o, float mass = 1.0f) {
    auto& b = o.addComponent<engine::Rigidbody>();
    b.mass = mass;
    return b;
  }
};

struct Faller {
  const char* name;
  // Gets the fixture as well as the object, so a shape can use its helpers and even create child
  // objects.
  std::function<void(RigidbodyTest&, engine::Object&)> shape;
  float restHeight;  // of the object's origin above the floor
};

// GoogleTest finds this through the argument's namespace and prints the name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const Faller& f, std::ostream* os) { *os << f.name; }

class LandingTest : public RigidbodyTest, public ::testing::WithParamInterface<Faller> {};

TEST_P(LandingTest, FallsLandsOnTheGroundAndRests) {
  ground();
  auto& o = at("Piece", {0.3f, 6, -0.2f});
  GetParam().shape(*this, o);
  auto& b = body(o);
  b.velocity = {1.5f, 0, 0};  // friction must bring the sliding to a stop
  steps(5);
  EXPECT_LT(o.transform().position().y, 6.0f) << "gravity pulls it down";
  // 200 steps of 0.02 are 4 seconds, time to fall, slide and settle before the resting place is
  // recorded.
  steps(200);
  const glm::vec3 rested = o.transform().position();
  EXPECT_NEAR(rested.y, GetParam().restHeight, 0.01f);
  steps(100);
  EXPECT_LT(glm::length(o.transform().position() - rested), 1e-3f) << "it stays put";
  // Some leftover velocity is tolerated because the position check is the strict one: a real 0.25
  // over the last 2 seconds would have moved the piece 0.5.
  EXPECT_LT(glm::length(b.velocity), 0.25f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LandingTest,
    ::testing::Values(Faller{"Box",
                             [](RigidbodyTest& f, engine::Object& o) {
                               f.box(o, {1, 1, 1});
                             },
                             0.5f},
                      Faller{"TurnedBox",
                             [](RigidbodyTest& f, engine::Object& o) {
                               // A turn about the vertical axis leaves the height at 0.4, so the
                               // piece still rests at 0.2.
                               o.transform().setEulerAngles({0, 30, 0});
                               f.box(o, {1, 0.4f, 2});
                             },
                             0.2f},
                      Faller{"Sphere", [](RigidbodyTest& f, engine::Object& o) { f.sphere(o, 0.25f); }, 0.25f},
                      Faller{"LyingCapsule",
                             [](RigidbodyTest&, engine::Object& o) {
                               auto& c = o.addComponent<engine::CapsuleCollider>();
                               // Lying along x, the capsule rests on its side, so only the radius
                               // counts for its height.
                               c.direction = engine::CapsuleDirection::X;
                               c.radius = 0.3f;
                             },
                             0.3f},
                      Faller{"ColliderOnAChild",
                             [](RigidbodyTest& f, engine::Object& o) {
                               // The box is centred 1 above the object and rests at 0.5, which
                               // leaves the object's own origin at -0.5, below the floor. The body
                               // must take its shape from the child for this to work.
                               auto& child = f.at("Shell", o.transform().position() + glm::vec3(0, 1, 0), &o);
                               f.box(child, {1, 1, 1});
                             },
                             -0.5f}),
    [](const ::testing::TestParamInfo<Faller>& p) { return std::string(p.param.name); });

TEST_F(RigidbodyTest, AFastBodyDoesNotFallThroughAThinFloor) {
  auto& floor = at("Floor", {0, -0.05f, 0});
  box(floor, {10, 0.1f, 10});
  auto& o = at("Stone", {0, 3, 0});
  sphere(o, 0.1f);
  // From y = 3 a single step would end near -1, well past a floor only 0.1 thick, so looking at
  // end positions alone would miss it.
  body(o).velocity = {0, -200, 0};  // 4 units in one step
  steps(3);
  EXPECT_NEAR(o.transform().position().y, 0.1f, 0.01f);
}

TEST_F(RigidbodyTest, KinematicBodiesAreMovedOnlyByCode) {
  ground();
  auto& floating = at("Floating", {0, 3, 0});
  box(floating, {1, 1, 1});
  auto& k = kinematic(floating);
  // Even a direct change of velocity must not move a kinematic body.
  k.addForce({0, 100, 0}, engine::ForceMode::VelocityChange);
  // The ground's top is y = 0, which cuts this box through its middle; being kinematic, it must
  // not be pushed out.
  auto& sunk = at("Sunk", {3, 0, 0});  // half inside the ground
  box(sunk, {1, 1, 1});
  kinematic(sunk);
  steps(50);
  EXPECT_EQ(floating.transform().position(), glm::vec3(0, 3, 0));
  EXPECT_EQ(sunk.transform().position(), glm::vec3(3, 0, 0));

  auto& rock = at("Rock", {0, 5, 0});  // lands on the floating box, which stays
  box(rock, {1, 1, 1});
  body(rock);
  steps(150);
  // The floating box's top is at 3.5, and half the rock's height brings its centre to 4.
  EXPECT_NEAR(rock.transform().position().y, 4.0f, 0.01f);
  EXPECT_EQ(floating.transform().position(), glm::vec3(0, 3, 0));
}

struct Push {
  engine::ForceMode mode;
  glm::vec3 velocityAfterOneStep;  // force (10, 0, 0) on a body of mass 2
};

TEST_F(RigidbodyTest, ForceModesScaleByMassAndStep) {
  // Force is divided by mass and multiplied by the step, 10 / 2 * 0.02 = 0.1. Acceleration skips
  // the mass and gives 0.2, an impulse skips the step and gives 5, and a velocity change skips
  // both and gives 10.
  const std::vector<Push> pushes = {{engine::ForceMode::Force, {10.0f / 2 * kStep, 0, 0}},
                                    {engine::ForceMode::Acceleration, {10.0f * kStep, 0, 0}},
                                    {engine::ForceMode::Impulse, {10.0f / 2, 0, 0}},
                                    {engine::ForceMode::VelocityChange, {10.0f, 0, 0}}};
  for (const Push& p : pushes) {
    SCOPED_TRACE(static_cast<int>(p.mode));
    auto& o = at("Body", {0, 0, 0});
    auto& b = body(o, 2.0f);
    b.useGravity = false;
    b.addForce({10, 0, 0}, p.mode);
    steps(1);
    EXPECT_NEAR(b.velocity.x, p.velocityAfterOneStep.x, 1e-5f);
    steps(1);
    EXPECT_NEAR(b.velocity.x, p.velocityAfterOneStep.x, 1e-5f) << "a force acts for one step only";
    // Both steps count in full because the new velocity already moves the body in the step that
    // creates it. For Force that is 2 * 0.02 * 0.1 = 0.004.
    EXPECT_NEAR(o.transform().position().x, 2 * kStep * p.velocityAfterOneStep.x, 1e-5f);
    world.destroy(o);
  }
}

TEST_F(RigidbodyTest, DragSlowsAndGravityCanBeOff) {
  auto& o = at("Body", {0, 0, 0});
  auto& b = body(o);
  b.useGravity = false;
  b.drag = 5;
  b.velocity = {4, 0, 0};
  steps(1);
  // Drag takes a linear share for each step: 5 * 0.02 = 0.1 of the speed, leaving 3.6, where an
  // exponential decay would leave about 3.62.
  EXPECT_NEAR(b.velocity.x, 4 * (1 - 5 * kStep), 1e-5f);
  EXPECT_FLOAT_EQ(b.velocity.y, 0);
}

TEST_F(RigidbodyTest, ExplosionPushesAwayFallingOffLinearlyToNothingAtTheRadius) {
  const glm::vec3 centre{1, 0, 0};
  const float strength = 50, radius = 5;
  struct Case {
    glm::vec3 position;
    float falloff;  // 1 - distance / radius
  };
  // The fourth and fifth positions are 6 from the centre, outside the radius, where the falloff
  // must stop at 0 rather than turn negative and pull. The last is the centre itself and takes the
  // full strength.
  const std::vector<Case> cases = {{{1, 0, 1}, 0.8f}, {{3.5f, 0, 0}, 0.5f}, {{1, -4, 0}, 0.2f},
                                   {{1, 0, 6}, 0.0f}, {{7, 0, 0}, 0.0f},    {{1, 0, 0}, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position.x + c.position.y * 10 + c.position.z * 100);
    auto& o = at("Part", c.position);
    auto& b = body(o, 2.0f);
    b.useGravity = false;
    b.addExplosionForce(strength, centre, radius);
    steps(1);
    // At the centre there is no direction to normalise, so straight up is expected.
    const glm::vec3 away = c.position == centre ? glm::vec3(0, 1, 0) : glm::normalize(c.position - centre);
    // For the first case this is 50 * 0.8 / 2 * 0.02 = 0.4 along z.
    const glm::vec3 expected = away * strength * c.falloff / 2.0f * kStep;
    EXPECT_NEAR(b.velocity.x, expected.x, 1e-5f);
    EXPECT_NEAR(b.velocity.y, expected.y, 1e-5f);
    EXPECT_NEAR(b.velocity.z, expected.z, 1e-5f);
    world.destroy(o);
  }
}

TEST_F(RigidbodyTest, ExplosionUpwardsModifierLiftsAndZeroRadiusHasNoFalloff) {
  auto& o = at("Part", {3, 0, 0});
  auto& b = body(o);
  b.useGravity = false;
  // The modifier lowers the point the push comes from by 3. With a radius of 0 the usual falloff
  // would divide by zero, so full strength applies at any distance.
  b.addExplosionForce(10, {0, 0, 0}, 0, 3, engine::ForceMode::VelocityChange);
  steps(1);
  // Aimed from (0, -3, 0): (3, 3, 0) normalised, full strength.
  EXPECT_NEAR(b.velocity.x, 10 / std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(b.velocity.y, 10 / std::sqrt(2.0f), 1e-4f);
}

TEST_F(RigidbodyTest, RagdollPartsFreedAndPushedFallToTheGroundEachByItsOwnMotion) {
  ground();
  auto& enemy = at("Enemy", {0, 0, 0});
  auto& hips = at("Hips", {0, 1, 0}, &enemy);
  auto& spine = at("Spine", {0, 1.6f, 0}, &hips);
  auto& head = at("Head", {0, 2.0f, 0}, &spine);
  std::vector<engine::Rigidbody*> parts;
  for (auto* part : {&hips, &spine, &head}) {
    sphere(*part, 0.2f);
    parts.push_back(&kinematic(*part));
  }
  steps(10);
  EXPECT_NEAR(head.transform().position().y, 2.0f, 1e-6f) << "kinematic parts hold their pose";

  for (auto* p : parts) {
    // The part is released before it is pushed, since a kinematic body does not respond to forces.
    p->isKinematic = false;
    p->addForce(glm::vec3(0, -0.5f, -1) * 50.0f);
  }
  steps(1);
  // Every part moved by the same one-step velocity: children did not add their parents' moves.
  const float dz = (-50.0f * kStep) * kStep;
  // The expected move is -50 * 0.02 * 0.02 = -0.02 for each part. Had the head also taken on the
  // moves of the hips and spine, it would be at -0.06.
  for (auto* part : {&hips, &spine, &head}) EXPECT_NEAR(part->transform().position().z, dz, 1e-5f) << part->name;
  steps(200);
  for (auto* part : {&hips, &spine, &head}) {
    // Each sphere ends at its own radius above the floor, though the parts started at different
    // heights and are still parent and child.
    EXPECT_NEAR(part->transform().position().y, 0.2f, 0.01f) << part->name;
    EXPECT_LT(part->transform().position().z, 0.0f) << part->name << " was pushed back";
  }
}

TEST_F(RigidbodyTest, BadValuesAreReportedAndLeaveTheStepRunning) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  ground();
  engine::LogCapture log;
  auto& o = at("Odd", {0, 2, 0});
  box(o, {0, 0, 0});  // a point: still lands
  auto& b = body(o, 0.0f);
  b.addForce({nan, 0, 0});
  b.addExplosionForce(nan, {0, 0, 0}, 5);
  b.addForce({0, 1, 0}, engine::ForceMode::Impulse);  // mass 0 is taken as 1
  // A position that is not a number leaves this box out of the simulation, while the other bodies
  // must still land.
  auto& lost = at("Lost", {nan, 0, 0});
  box(lost, {1, 1, 1});
  body(lost);
  auto& runaway = at("Runaway", {0, 5, 5});
  sphere(runaway, 0.5f);
  body(runaway).velocity = {0, nan, 0};
  steps(100);
  EXPECT_NEAR(o.transform().position().y, 0.0f, 0.01f);
  // The bad velocity is replaced with rest, after which the body falls and lands like any other.
  EXPECT_NEAR(runaway.transform().position().y, 0.5f, 0.01f);
  EXPECT_TRUE(log.contains("PHYSICS: Rigidbody.AddForce on 'Odd' ignored a force that is not a number"));
  EXPECT_TRUE(log.contains(
      "PHYSICS: Rigidbody.AddExplosionForce on 'Odd' ignored an explosion with a value that is not a number"));
  EXPECT_TRUE(log.contains("PHYSICS: Rigidbody on 'Odd' has mass 0.000000; it needs a positive mass, using 1"));
  EXPECT_TRUE(log.contains("PHYSICS: Rigidbody on 'Runaway' had a velocity that is not a number; stopped it"));
  // The box stays bad for all 100 steps but is reported once, so a lasting fault does not flood
  // the log.
  EXPECT_EQ(log.count("PHYSICS: BoxCollider on 'Lost' has a position, rotation, scale or size that is not a number; it "
                      "is left out"),
            1);
}

}  // namespace
}  // namespace physics_test
