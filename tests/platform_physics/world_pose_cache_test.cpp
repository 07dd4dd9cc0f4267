// The cached world pose of a collider against the transform's own answers, bit for bit, as
// each level of the hierarchy changes its local pose or its parent.
#include "platform/physics/world_pose_cache.h"
#include "platform/transform.h"
#include "platform/world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

namespace engine {
namespace {

// Compares object bytes, where == would not do: 0.0f and -0.0f are equal to == but differ here,
// and a NaN never equals itself but matches here when its bits are the same. The types passed in
// must have no padding, since padding bytes would be compared too.
template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

TEST(WorldPoseCacheTest, AnswersAsTheTransformDoesWhateverLevelChanges) {
  World world;
  Object& top = world.createObject("Top");
  Object& root = world.createObject("Root");
  Object& mid = world.createObject("Mid", &root);
  Object& leaf = world.createObject("Leaf", &mid);
  Object& other = world.createObject("Other");
  top.transform().localPosition = {0.0f, 5.0f, 0.0f};
  root.transform().localPosition = {1.0f, 2.0f, 3.0f};
  mid.transform().localRotation = quatFromEuler({10.0f, 20.0f, 30.0f});
  leaf.transform().localScale = {0.5f, 2.0f, 1.5f};
  other.transform().localPosition = {-4.0f, 0.0f, 0.0f};
  // Captured by reference in the steps below, so the local point can change between two calls on
  // the same transform.
  glm::vec3 local{0.25f, -1.0f, 2.0f};

  // The steps add up: each starts from the hierarchy the previous one left, so their order
  // matters. Once the middle hangs under Other, putting Other under Top gives the chain Leaf, Mid,
  // Other, Top, and a change two levels above the leaf's parent has to be noticed.
  const struct {
    std::string change;
    std::function<void()> apply;
  } steps[] = {
      {"nothing", [] {}},
      {"the root moves", [&] { root.transform().localPosition.x += 1.0f; }},
      {"the middle turns", [&] { mid.transform().localRotation = quatFromEuler({0.0f, 45.0f, 0.0f}); }},
      {"the leaf mirrors", [&] { leaf.transform().localScale.z = -1.0f; }},
      {"a zero becomes a negative zero", [&] { root.transform().localPosition.y = -0.0f; }},
      {"the point asked for moves", [&] { local.x = 3.0f; }},
      {"the middle changes parent", [&] { mid.transform().setParent(&other.transform(), false); }},
      {"a parent above the old root", [&] { other.transform().setParent(&top.transform(), false); }},
      {"the leaf leaves the tree", [&] { leaf.transform().setParent(nullptr, false); }},
      {"a position that is not a number",
       [&] { leaf.transform().localPosition.x = std::numeric_limits<float>::quiet_NaN(); }},
      {"nothing after it", [] {}},
  };
  // One cache serves all the steps, so the first call of a step meets whatever was stored for the
  // state before it. A cache made inside the loop could never return a stale pose.
  WorldPoseCache cache;
  for (const auto& step : steps) {
    step.apply();
    const Transform& t = leaf.transform();
    for (int call = 0; call < 2; ++call) {  // fresh, then from the cache
      // Copied once per call, then checked field by field against values the transform works out
      // anew.
      const WorldPose pose = cache.get(t, local);
      EXPECT_TRUE(sameBits(pose.point, t.transformPoint(local))) << step.change << ", call " << call;
      EXPECT_TRUE(sameBits(pose.rotation, t.rotation())) << step.change << ", call " << call;
      EXPECT_TRUE(sameBits(pose.scale, t.lossyScale())) << step.change << ", call " << call;
    }
  }
}

}  // namespace
}  // namespace engine
