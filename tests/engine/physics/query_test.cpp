// Ray casts (nearest hit, layer mask, triggers, every shape, bad rays) and 2D point tests.
#include "physics_fixture.h"

#include "engine/core/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_2d.h"

#include <cmath>
#include <limits>

namespace physics_test {
namespace {

// Casts rays at colliders placed by hand and compares what comes back with distances and normals
// worked out from the geometry, then does the same for points against 2D rectangles. The ray tests
// share three boxes in a row and a helper that turns a cast into an optional hit. Tests that need
// other shapes first switch the boxes off or put the new shape in front of them. The 2D tests
// build their own rectangles, and a null result stands for nothing found.
const engine::LayerMask kAll{~0u};

class RaycastTest : public PhysicsTest {
 public:
  // Unit boxes on layers 1, 2 and 3 at z = 2, 5 and 8, in front of a ray along +z.
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      // Box N is on layer N and is stored at boxes[N - 1]. With a depth of 1 its near face is half
      // a unit before its centre, so the faces lie at z = 1.5, 4.5 and 7.5.
      auto& o = at("Box" + std::to_string(i + 1), {0, 0, 2.0f + 3.0f * i});
      o.layer = i + 1;
      boxes.push_back(&box(o, {1, 1, 1}));
    }
  }
  // A miss gives nullopt rather than a default-made hit, so a test can't mistake unfilled fields
  // for a result.
  std::optional<engine::RaycastHit> cast(engine::Ray ray, float maxDistance, engine::LayerMask mask,
                                         engine::QueryTriggers triggers = engine::QueryTriggers::Collide) {
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(ray, maxDistance, mask, hit, triggers)) return std::nullopt;
    return hit;
  }
  std::vector<engine::BoxCollider*> boxes;
  const engine::Ray forward{{0, 0, 0}, {0, 0, 1}};
};

TEST_F(RaycastTest, HitsTheNearestColliderOnTheMaskWithinReach) {
  struct Case {
    engine::LayerMask mask;
    float maxDistance;
    int expectedBox;  // 0: no hit
  };
  // The two finite short reaches pin the limit: box 2 starts at z = 5 - 0.5 = 4.5, so 4.4 falls
  // short while exactly 4.5 still hits. The mask {3, 1} shows that the nearest box wins whatever
  // order the layers are named in.
  const std::vector<Case> cases = {{kAll, 100, 1},
                                   {engine::LayerMask::of({2, 3}), 100, 2},
                                   {engine::LayerMask::of({3, 1}), 100, 1},
                                   {engine::LayerMask::of({3}), 100, 3},
                                   {engine::LayerMask::of({0, 4}), 100, 0},
                                   {engine::LayerMask::of({2, 3}), 4.4f, 0},
                                   {engine::LayerMask::of({2, 3}), 4.5f, 2},
                                   {kAll, std::numeric_limits<float>::infinity(), 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mask.value) + " within " + std::to_string(c.maxDistance));
    const auto hit = cast(forward, c.maxDistance, c.mask);
    ASSERT_EQ(hit.has_value(), c.expectedBox != 0);
    if (!hit) continue;
    EXPECT_EQ(hit->collider, boxes[c.expectedBox - 1]);
    // This is the near face of box N, at 2 + 3(N - 1) - 0.5; for box 2 that is 4.5.
    EXPECT_NEAR(hit->distance, 3.0f * c.expectedBox - 1.5f, 1e-5f);
    EXPECT_NEAR(hit->point.z, hit->distance, 1e-5f);
    EXPECT_EQ(hit->normal, glm::vec3(0, 0, -1));
  }
}

TEST_F(RaycastTest, TriggersAreHitUnlessIgnored) {
  boxes[0]->isTrigger = true;
  EXPECT_EQ(cast(forward, 100, kAll)->collider, boxes[0]);
  EXPECT_EQ(cast(forward, 100, kAll, engine::QueryTriggers::Ignore)->collider, boxes[1]);
}

TEST_F(RaycastTest, DisabledAndInactiveCollidersAreNotHit) {
  boxes[0]->setEnabled(false);
  boxes[1]->object().setActive(false);
  EXPECT_EQ(cast(forward, 100, kAll)->collider, boxes[2]);
}

TEST_F(RaycastTest, ARayStartingInsideAColliderSeesWhatLiesBeyond) {
  // The ray starts at the centre of box 1, whose far face at z = 2.5 is not reported either; the
  // answer is box 2.
  EXPECT_EQ(cast({{0, 0, 2}, {0, 0, 1}}, 100, kAll)->collider, boxes[1]);
}

TEST_F(RaycastTest, MeetsSpheresCapsulesAndTurnedBoxesWhereTheirSurfacesAre) {
  // The boxes stand on the z axis before z = 10, where they would block some of the rays below.
  for (auto* b : boxes) b->object().setActive(false);
  auto& ball = at("Ball", {0, 0, 10});
  sphere(ball, 2);
  // The ray passes 1 above the centre of a sphere of radius 2, so it enters sqrt(4 - 1) = sqrt 3
  // before z = 10, and the normal there has y = 1 / 2.
  auto hit = cast({{0, 1, 0}, {0, 0, 1}}, 100, kAll);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 10 - std::sqrt(3.0f), 1e-4f);
  EXPECT_NEAR(hit->normal.y, 0.5f, 1e-4f);
  ball.setActive(false);

  auto& pillar = at("Pillar", {0, 0, 10});  // along x, radius 0.5, 4 long
  auto& capsule = pillar.addComponent<engine::CapsuleCollider>();
  capsule.direction = engine::CapsuleDirection::X;
  capsule.height = 4;
  // The height of 4 includes the caps, so the straight part runs from x = -1.5 to 1.5. A ray at x
  // = 1.2 therefore still meets the side, at 10 - 0.5.
  hit = cast({{1.2f, 0, 0}, {0, 0, 1}}, 100, kAll);  // the side
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
  // The cap ends at x = -2, which is 8 from the start at x = -10.
  hit = cast({{-10, 0, 10}, {1, 0, 0}}, 100, kAll);  // the cap, along the axis
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 8.0f, 1e-4f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
  pillar.setActive(false);

  auto& diamond = at("Diamond", {0, 0, 10});
  diamond.transform().setEulerAngles({0, 45, 0});
  diamond.transform().setLocalScale({2, 2, 2});
  box(diamond, {1, 1, 1});  // a corner points at the ray, sqrt 2 from the centre
  // Scaled by 2, the cube has half diagonal sqrt 2, so its corner is at z = 10 - sqrt 2. The faces
  // slope back at 45 degrees, so 0.2 to the side the surface lies 0.2 deeper.
  hit = cast({{0.2f, 0, 0}, {0, 0, 1}}, 100, kAll);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 10 - std::sqrt(2.0f) + 0.2f, 1e-4f);
  EXPECT_NEAR(hit->normal.x, std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(hit->normal.z, -std::sqrt(0.5f), 1e-4f);
}

TEST_F(RaycastTest, BadRaysHitNothingAndSaySo) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  engine::LogCapture log;
  EXPECT_FALSE(cast({{0, 0, 0}, {0, 0, 0}}, 100, kAll));
  EXPECT_FALSE(cast({{nan, 0, 0}, {0, 0, 1}}, 100, kAll));
  EXPECT_FALSE(cast(forward, nan, kAll));
  EXPECT_EQ(log.count("PHYSICS: Raycast needs a finite origin, a non-zero direction and a distance; nothing was cast"),
            3);
  // The messages were counted above, so this line checks only that a negative distance hits
  // nothing, not whether it is logged.
  EXPECT_FALSE(cast(forward, -1, kAll));
  // The square of 1e-20 is below the smallest normal float, so a length found by plain squaring
  // would lose precision or vanish.
  EXPECT_TRUE(cast({{0, 0, 0}, {0, 0, 1e-20f}}, 100, kAll)) << "any non-zero direction will do";

  auto& dot = at("Dot", {0.1f, 0, 0.5f});
  // The sphere of no radius sits 0.1 beside the ray and nearer than the plane, so it must be
  // passed by. The plane at z = 1 is in turn nearer than box 1 at 1.5.
  sphere(dot, 0);
  auto& flat = at("Flat", {0, 0, 1});
  auto& plane = box(flat, {4, 4, 0});
  const auto hit = cast(forward, 100, kAll);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &plane) << "a box flat as a plane is still hit";
  EXPECT_NEAR(hit->distance, 1.0f, 1e-6f);
}

class OverlapPointTest : public PhysicsTest {
 public:
  engine::BoxCollider2D& canvas(const std::string& name, glm::vec3 position, int layer) {
    auto& o = at(name, position);
    o.layer = layer;
    return o.addComponent<engine::BoxCollider2D>();
  }
};

TEST_F(OverlapPointTest, FindsTheRectangleHoldingThePointOnTheMask) {
  auto& c = canvas("Canvas", {0, 0, 5}, 5);
  c.size = {4, 2};
  c.offset = {1, 0};
  // The scale applies to offset and size alike: the centre is at 1 * 2 = 2 and the half width is 4
  // * 2 / 2 = 4.
  c.object().transform().setLocalScale({2, 1, 1});  // covers x -2..6, y -1..1, whatever z
  struct Case {
    glm::vec2 point;
    bool inside;
  };
  // The points (-2, 1) and (6, -1) are corners, so the edges count as inside.
  for (const Case& k : std::vector<Case>{{{0, 0}, true},
                                         {{-2, 1}, true},
                                         {{6, -1}, true},
                                         {{6.01f, 0}, false},
                                         {{0, 1.01f}, false},
                                         {{-2.5f, 0}, false},
                                         {{std::numeric_limits<float>::quiet_NaN(), 0}, false}}) {
    SCOPED_TRACE(std::to_string(k.point.x) + ", " + std::to_string(k.point.y));
    EXPECT_EQ(engine::Physics2D::overlapPoint(k.point, engine::LayerMask::of({5})), k.inside ? &c : nullptr);
    EXPECT_EQ(engine::Physics2D::overlapPoint(k.point, engine::LayerMask::of({4, 6})), nullptr);
  }
}

TEST_F(OverlapPointTest, TheFirstEnabledWinsAndDisabledOnesAreSkipped) {
  auto& first = canvas("First", {0, 0, 0}, 1);
  auto& second = canvas("Second", {0.25f, 0, 0}, 1);
  auto& point = canvas("Point", {3, 3, 0}, 1);
  point.size = {0, 0};
  // Both rectangles hold this point, so the answer shows which one is preferred, and switching
  // them off in turn uncovers the next.
  EXPECT_EQ(engine::Physics2D::overlapPoint({0.1f, 0}, kAll), &first);
  first.setEnabled(false);
  EXPECT_EQ(engine::Physics2D::overlapPoint({0.1f, 0}, kAll), &second);
  second.object().setActive(false);
  EXPECT_EQ(engine::Physics2D::overlapPoint({0.1f, 0}, kAll), nullptr);
  EXPECT_EQ(engine::Physics2D::overlapPoint({3, 3}, kAll), &point) << "a rectangle of no size holds its centre";
  EXPECT_EQ(engine::Physics2D::overlapPoint({3, 3.001f}, kAll), nullptr);
}

}  // namespace
}  // namespace physics_test
