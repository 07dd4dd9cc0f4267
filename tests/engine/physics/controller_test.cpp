// Collide-and-slide: walls stop the capsule and it slides along them, thin walls hold
// against long moves, ground makes it grounded, and bad input leaves it where it was.
#include "physics_fixture.h"

#include "engine/core/log.h"
#include "engine/physics/physics.h"

#include <cmath>
#include <limits>

namespace physics_test {
namespace {

class ControllerTest : public PhysicsTest {
 public:
  // A capsule of radius 0.5 and height 2 standing on the floor (its centre 1 above it).
  engine::CharacterController& controller(glm::vec3 position = {0, 1, 0}) {
    auto& o = at("Player", position);
    return o.addComponent<engine::CharacterController>();
  }
  glm::vec3 positionOf(const engine::CharacterController& c) { return c.transform().position(); }
};

TEST_F(ControllerTest, SlidesAlongAWallWithoutEnteringIt) {
  ground();
  auto& wall = at("Wall", {2.5f, 1, 0});
  box(wall, {1, 4, 40});  // its face is the plane x = 2
  auto& cc = controller();
  engine::CollisionFlags flags = engine::CollisionFlags::None;
  // Fifty moves of 0.2 would carry it 10 units on both axes; x is held at the wall while z gets
  // its full 10. The flags kept are those of the last move, made when it is already against the
  // wall.
  for (int i = 0; i < 50; ++i) flags = cc.move({0.2f, 0, 0.2f});
  const glm::vec3 p = positionOf(cc);
  EXPECT_NEAR(p.x, 1.5f, 1e-3f);  // radius away from the face
  EXPECT_NEAR(p.z, 10.0f, 1e-3f) << "the motion along the wall is kept";
  EXPECT_NEAR(p.y, 1.0f, 1e-3f);
  EXPECT_TRUE(engine::any(flags, engine::CollisionFlags::Sides));
  EXPECT_FALSE(cc.isGrounded()) << "no downward motion, no ground contact";
}

TEST_F(ControllerTest, StaysOutOfACornerAndOfARotatedWall) {
  auto& a = at("A", {2.5f, 1, 0});
  box(a, {1, 4, 10});
  auto& b = at("B", {0, 1, 2.5f});
  box(b, {10, 4, 1});
  auto& cc = controller();
  // The faces are the planes x = 2 and z = 2, so 9 units of motion on each axis must end with the
  // centre at 1.5 on both.
  for (int i = 0; i < 30; ++i) cc.move({0.3f, 0, 0.3f});
  EXPECT_NEAR(positionOf(cc).x, 1.5f, 1e-3f);
  EXPECT_NEAR(positionOf(cc).z, 1.5f, 1e-3f);

  // The corner has to go before the slanted wall is tried, or its boxes would still stand in the
  // path.
  world.destroy(a);
  world.destroy(b);
  auto& slanted = at("Slanted", {0, 1, 0});
  slanted.transform().setEulerAngles({0, 45, 0});  // its face normal is (-1, 0, 1) / sqrt 2
  box(slanted, {1, 4, 40});
  cc.transform().setPosition({-3, 1, 2});
  for (int i = 0; i < 60; ++i) cc.move({0.2f, 0, 0});
  const glm::vec3 p = positionOf(cc);
  // The wall's middle plane passes through the origin, so the distance to it is the position's
  // component along the face normal.
  const float fromMidPlane = (p.z - p.x) / std::sqrt(2.0f);
  EXPECT_NEAR(fromMidPlane, 1.0f, 2e-3f) << "half the thickness plus the radius";
  // It meets the face after about 3.59 of the 12 units. Half of the remaining 8.41 turns into
  // motion along z, so z ends near 2 + 4.2 = 6.2.
  EXPECT_GT(p.z, 6.0f) << "it slid along the face";
}

TEST_F(ControllerTest, ALongMoveStopsAtAThinWall) {
  auto& wall = at("Wall", {0, 1, 3});
  box(wall, {10, 4, 0.1f});
  auto& cc = controller();
  cc.move({0, 0, 25});
  // The near face is at 2.95, less the radius gives 2.45. The end of the move lies far beyond the
  // wall, so testing only that end would miss it.
  EXPECT_NEAR(positionOf(cc).z, 3 - 0.05f - 0.5f, 1e-3f);
}

TEST_F(ControllerTest, IsGroundedWhenAMoveDownMeetsTheFloor) {
  ground();
  auto& cc = controller({0, 1.2f, 0});
  EXPECT_TRUE(engine::any(cc.move({0, -0.5f, 0}), engine::CollisionFlags::Below));
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_NEAR(positionOf(cc).y, 1.0f, 1e-3f);
  cc.move({0, 0, 1});
  // Grounding describes the latest move only: a level move clears it although the capsule is still
  // at floor height.
  EXPECT_FALSE(cc.isGrounded());
  EXPECT_NEAR(positionOf(cc).z, 1.0f, 1e-5f);
}

TEST_F(ControllerTest, IgnoresTriggersAndItsOwnChildren) {
  auto& cc = controller();
  // As a child of the player, this sphere encloses the capsule from the start, so counting it as
  // an obstacle would spoil the move.
  auto& shield = at("Shield", {0, 1, 0}, &cc.object());
  sphere(shield, 2.0f);  // solid, around the player
  auto& zone = at("Zone", {0, 1, 2});
  box(zone, {4, 4, 1}, true);
  cc.move({0, 0, 4});
  EXPECT_NEAR(positionOf(cc).z, 4.0f, 1e-5f);
}

TEST_F(ControllerTest, WhenDisabledItNeitherMovesNorBlocksNorIsHit) {
  auto& cc = controller();
  cc.setEnabled(false);
  EXPECT_EQ(cc.move({0, 0, 3}), engine::CollisionFlags::None);
  EXPECT_EQ(positionOf(cc), glm::vec3(0, 1, 0));
  engine::RaycastHit hit;
  EXPECT_FALSE(engine::Physics::raycast({{0, 1, -5}, {0, 0, 1}}, 10, engine::LayerMask{~0u}, hit));

  auto& other = controller({0, 1, -3});
  // The move ends exactly where the disabled controller stands, so one that still blocked would
  // stop it short.
  other.move({0, 0, 3});
  EXPECT_NEAR(positionOf(other).z, 0.0f, 1e-5f) << "walked through the disabled one";
}

TEST_F(ControllerTest, BadInputLeavesItInPlace) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  auto& wall = at("Wall", {0, 1, 3});
  box(wall, {10, 4, 1});
  auto& cc = controller();
  engine::LogCapture log;
  for (glm::vec3 bad : {glm::vec3(nan, 0, 0), glm::vec3(0, inf, 0), glm::vec3(0, 0, -inf)}) cc.move(bad);
  EXPECT_EQ(positionOf(cc), glm::vec3(0, 1, 0));
  // Each of the three calls must be reported, not just the first.
  EXPECT_EQ(log.count("PHYSICS: CharacterController.Move on 'Player' ignored a motion that is not a number"), 3);

  // The square of 1e30 does not fit in a float, so a plain squared length would overflow here.
  cc.move({0, 0, 1e30f});  // huge but finite: still stopped by the wall
  EXPECT_LT(positionOf(cc).z, 3.0f);

  auto& point = controller({4, 1, 0});
  point.radius = 0;
  point.height = 0;
  point.move({0, 0, 5});
  // With no radius to subtract, the centre itself reaches the near face at 3 - 0.5 = 2.5.
  EXPECT_NEAR(positionOf(point).z, 2.5f, 1e-3f) << "even a point controller stops at the wall";
}

TEST_F(ControllerTest, ItsBoundsCentreFollowsTheCentreOffset) {
  auto& cc = controller({1, 0, 2});
  cc.center = {0, 1, 0};
  // The world centre is the position plus the offset, (1, 0, 2) + (0, 1, 0), and the extents are
  // half the height and the radius.
  const engine::Bounds b = cc.bounds();
  EXPECT_NEAR(b.center.x, 1, 1e-6f);
  EXPECT_NEAR(b.center.y, 1, 1e-6f);
  EXPECT_NEAR(b.center.z, 2, 1e-6f);
  EXPECT_NEAR(b.extents.y, 1, 1e-6f);
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-6f);
}

}  // namespace
}  // namespace physics_test
