// The narrow phase: known contacts between spheres, capsules and boxes, and, for many
// placements of every pair of kinds, that pushing along the reported normal by the reported
// depth leaves the shapes just touching.
#include "engine/physics/contact.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <random>

namespace engine {
namespace {

// Feeds pairs of shapes to contact() and checks the depth and normal it returns, first for a table
// of placements worked out by hand, then for thousands of random pairs. The normal points from the
// second shape towards the first, so moving the first along it by the depth should part them. A
// ball is a capsule whose two ends coincide, so it goes through the same shape type as a capsule.
Capsule ball(glm::vec3 c, float r) { return {c, c, r}; }
// The size given is half an edge, so 0.5 makes a unit cube and 0 makes a single point. The default
// turn is the identity, since glm takes w first.
Obb cube(glm::vec3 c, float half, glm::quat turn = glm::quat(1, 0, 0, 0)) {
  return {c, glm::mat3_cast(turn), glm::vec3(half)};
}

struct Known {
  const char* name;
  Shape first, second;
  float depth;  // negative: apart
  glm::vec3 normal;
};

TEST(Contact, KnownPlacements) {
  const float s = std::sqrt(0.5f);
  // Take the diamonds tip to tip. Their face normals lie at 45 degrees, and centres 1.3 apart
  // project onto one as 1.3 * 0.7071 = 0.919. The two half sizes sum to 1, which leaves a depth of
  // 0.081, less than the 0.114 found along x. The ball with its centre inside needs 0.2 to bring
  // the centre out to the top face and 0.5 more for its radius, hence 0.7.
  const std::vector<Known> cases = {
      {"balls overlapping", ball({0, 0, 0}, 1), ball({1.5f, 0, 0}, 1), 0.5f, {-1, 0, 0}},
      {"balls touching", ball({0, 0, 0}, 1), ball({0, 2, 0}, 1), 0.0f, {0, -1, 0}},
      {"balls apart", ball({0, 0, 0}, 1), ball({0, 2.01f, 0}, 1), -1, {}},
      {"ball above a face", ball({0, 0.8f, 0}, 0.5f), cube({0, 0, 0}, 0.5f), 0.2f, {0, 1, 0}},
      {"ball off an edge",
       ball({0.8f, 0.8f, 0}, 0.5f),
       cube({0, 0, 0}, 0.5f),
       0.5f - 0.3f * std::sqrt(2.0f),
       {s, s, 0}},
      {"ball centre inside", ball({0, 0.3f, 0}, 0.5f), cube({0, 0, 0}, 0.5f), 0.7f, {0, 1, 0}},
      {"ball clear of a corner", ball({0.9f, 0.9f, 0.9f}, 0.6f), cube({0, 0, 0}, 0.5f), -1, {}},
      {"capsule lying on a box", Capsule{{-2, 0.7f, 0}, {2, 0.7f, 0}, 0.3f}, cube({0, 0, 0}, 0.5f), 0.1f, {0, 1, 0}},
      {"box under a capsule", cube({0, 0, 0}, 0.5f), Capsule{{-2, 0.7f, 0}, {2, 0.7f, 0}, 0.3f}, 0.1f, {0, -1, 0}},
      {"capsules crossed",
       Capsule{{-1, 0, 0}, {1, 0, 0}, 0.5f},
       Capsule{{0, 0.8f, -1}, {0, 0.8f, 1}, 0.5f},
       0.2f,
       {0, -1, 0}},
      {"turned box resting on a box",
       cube({0, 0.9f, 0}, 0.5f, glm::angleAxis(0.7f, glm::vec3(0, 1, 0))),
       cube({0, 0, 0}, 0.5f),
       0.1f,
       {0, 1, 0}},
      {"diamonds tip to tip",
       cube({0, 0, 0}, 0.5f, glm::angleAxis(0.785398f, glm::vec3(0, 0, 1))),
       cube({1.3f, 0, 0}, 0.5f, glm::angleAxis(0.785398f, glm::vec3(0, 0, 1))),
       1 - 1.3f * s,
       {-s, -s, 0}},
      {"diamonds apart",
       cube({0, 0, 0}, 0.5f, glm::angleAxis(0.785398f, glm::vec3(0, 0, 1))),
       cube({1.5f, 0, 0}, 0.5f, glm::angleAxis(0.785398f, glm::vec3(0, 0, 1))),
       -1,
       {}},
      {"a point inside a box", cube({0.2f, 0, 0}, 0), cube({0, 0, 0}, 0.5f), 0.3f, {1, 0, 0}},
      {"two points at one place", ball({1, 1, 1}, 0), ball({1, 1, 1}, 0), 0.0f, {0, 1, 0}},
  };
  for (const Known& k : cases) {
    SCOPED_TRACE(k.name);
    const auto c = contact(k.first, k.second);
    // Only the sign of a negative depth matters. A depth of exactly 0 must still be reported as a
    // contact, so touching shapes count.
    ASSERT_EQ(c.has_value(), k.depth >= 0);
    if (!c) continue;
    EXPECT_NEAR(c->depth, k.depth, 1e-4f);
    EXPECT_NEAR(glm::length(c->normal - k.normal), 0, 1e-3f);
  }
}

Shape randomShape(std::mt19937& rng, int kind) {
  std::uniform_real_distribution<float> pos(-0.8f, 0.8f), size(0.1f, 1.0f), angle(-3.1f, 3.1f);
  const glm::vec3 c(pos(rng), pos(rng), pos(rng));
  const glm::quat turn = glm::angleAxis(angle(rng), glm::normalize(glm::vec3(pos(rng), pos(rng), pos(rng)) + 0.01f));
  if (kind == 0) return Obb{c, glm::mat3_cast(turn), glm::vec3(size(rng), size(rng), size(rng))};
  const glm::vec3 reach = turn * glm::vec3(0, size(rng), 0);
  // For kind 1 the factor is 0, so both ends fall on the centre; for kind 2 it is 1 and the
  // segment reaches out on both sides.
  return Capsule{c - reach * float(kind - 1), c + reach * float(kind - 1), size(rng)};  // kind 1: a sphere
}

TEST(Contact, PushingAlongTheNormalByTheDepthSeparates) {
  std::mt19937 rng(7);
  int overlapping = 0;
  for (int i = 0; i < 3000; ++i) {
    // The two remainders run through all nine ordered pairs of kinds in every nine cases: i = 5
    // gives a capsule first and a sphere second.
    const Shape a = randomShape(rng, i % 3), b = randomShape(rng, (i / 3) % 3);
    const auto c = contact(a, b);
    if (!c) continue;
    ++overlapping;
    ASSERT_NEAR(glm::length(c->normal), 1.0f, 1e-4f);
    ASSERT_GE(c->depth, 0.0f);
    // The push goes 0.001 past the depth, and a leftover contact of up to 0.002 is accepted to
    // absorb rounding.
    const auto after = contact(translated(a, c->normal * (c->depth + 1e-3f)), b);
    ASSERT_FALSE(after && after->depth > 2e-3f) << "case " << i << " still " << after->depth << " deep";
    const auto reversed = contact(b, a);
    ASSERT_TRUE(reversed) << "case " << i << ": overlap must not depend on the order";
  }
  // Pairs that miss are skipped above, so without this count the test could pass having checked
  // almost nothing.
  EXPECT_GT(overlapping, 1000) << "the placements should mostly overlap";
}

}  // namespace
}  // namespace engine
