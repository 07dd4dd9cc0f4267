// The cached world pose of a collider against the transform's own answers, bit for bit, as
// each level of the hierarchy changes its local pose or its parent; and the cached shapes of
// every kind of collider as their own fields change.
#include "engine/physics/world_pose_cache.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/sphere_collider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace engine {
namespace {

// Holds cached poses and shapes against freshly computed ones. The first test takes one hierarchy
// through a chain of changes and asks the same cache after each, expecting it to report a change
// once and then to answer from memory. The second fills a collider's cached shape, edits a field
// and compares the result with a twin that had the new value before its shape was first asked for.
// Both guard one rule: a cached answer may not outlive the inputs it was made from.
TEST(WorldPoseCacheTest, AnswersAsTheTransformDoesWhateverLevelChanges) {
  World world;
  Object& top = world.createObject("Top");
  Object& root = world.createObject("Root");
  Object& mid = world.createObject("Mid", &root);
  Object& leaf = world.createObject("Leaf", &mid);
  Object& other = world.createObject("Other");
  // The fields are written directly, without a setter call, so the cache has to notice a change by
  // looking at the values itself.
  top.transform().localPosition = {0.0f, 5.0f, 0.0f};
  root.transform().localPosition = {1.0f, 2.0f, 3.0f};
  mid.transform().localRotation = quatFromEuler({10.0f, 20.0f, 30.0f});
  leaf.transform().localScale = {0.5f, 2.0f, 1.5f};
  other.transform().localPosition = {-4.0f, 0.0f, 0.0f};
  glm::vec3 local{0.25f, -1.0f, 2.0f};

  // The steps build on each other and their order matters: putting Top above Other affects the
  // leaf only because the step before moved Mid under Other. `changes` tells whether the first
  // update after the step must report a change.
  const struct {
    std::string change;
    std::function<void()> apply;
    bool changes = true;
  } steps[] = {
      {"the first look", [] {}},
      {"the root moves", [&] { root.transform().localPosition.x += 1.0f; }},
      {"the middle turns",
       [&] {
         mid.transform().localRotation = quatFromEuler({0.0f, 45.0f, 0.0f});
       }},
      {"the leaf mirrors", [&] { leaf.transform().localScale.z = -1.0f; }},
      {"a zero becomes a negative zero", [&] { root.transform().localPosition.y = -0.0f; }},
      {"the point asked for moves", [&] { local.x = 3.0f; }},
      {"the middle changes parent", [&] { mid.transform().setParent(&other.transform(), false); }},
      {"a parent above the old root", [&] { other.transform().setParent(&top.transform(), false); }},
      {"the leaf leaves the tree", [&] { leaf.transform().setParent(nullptr, false); }},
      {"a position that is not a number",
       [&] { leaf.transform().localPosition.x = std::numeric_limits<float>::quiet_NaN(); }},
      {"nothing after it", [] {}, false},
  };
  // One cache serves all the steps. A new one for each step would always start empty and could
  // never show a stale answer.
  WorldPoseCache cache;
  for (const auto& step : steps) {
    step.apply();
    const Transform& t = leaf.transform();
    for (int call = 0; call < 2; ++call) {  // fresh, then from the cache
      // The second call must return false even after the step that stores a NaN. A NaN is unequal
      // to itself, so a cache comparing with == would report a change forever; the last step
      // checks this again with no change at all.
      EXPECT_EQ(cache.update(t, local), step.changes && call == 0) << step.change << ", call " << call;
      const WorldPose& pose = cache.pose();
      // Compared by bits because the NaN step would fail an ordinary equality even when both sides
      // agree.
      EXPECT_TRUE(sameBits(pose.point, t.transformPoint(local))) << step.change << ", call " << call;
      EXPECT_TRUE(sameBits(pose.rotation, t.rotation())) << step.change << ", call " << call;
      EXPECT_TRUE(sameBits(pose.scale, t.lossyScale())) << step.change << ", call " << call;
    }
  }
}

TEST(WorldPoseCacheTest, EveryKindOfColliderRemakesItsShapeWhenItsOwnFieldsChange) {
  World world;
  // Each case: the collider before and after the change, on two objects posed alike, so
  // the changed one must come out as the one made with the new fields from the start.
  const auto posed = [&](const char* name) -> Object& {
    Object& o = world.createObject(name);
    o.transform().localPosition = {1.0f, 2.0f, 3.0f};
    o.transform().localRotation = quatFromEuler({0.0f, 30.0f, 0.0f});
    // The uneven scale and the turn keep the pose from being trivial, so a shape that ignored part
    // of it would differ from the true one.
    o.transform().localScale = {1.0f, 2.0f, 1.0f};
    return o;
  };
  const struct {
    std::string field;
    // The lambdas below spell out the Collider& return type; without it they would deduce a value
    // and return a copy in place of the component owned by the object.
    std::function<Collider&(Object&)> make;
    // Has to set something other than the default, or the check that the shape differs from
    // `before` fails.
    std::function<void(Collider&)> change;
  } cases[] = {
      {"box size", [](Object& o) -> Collider& { return o.addComponent<BoxCollider>(); },
       [](Collider& c) { static_cast<BoxCollider&>(c).size.y = 4.0f; }},
      {"center", [](Object& o) -> Collider& { return o.addComponent<BoxCollider>(); },
       [](Collider& c) { c.center.x = 0.5f; }},
      {"sphere radius", [](Object& o) -> Collider& { return o.addComponent<SphereCollider>(); },
       [](Collider& c) { static_cast<SphereCollider&>(c).radius = 2.0f; }},
      {"capsule height", [](Object& o) -> Collider& { return o.addComponent<CapsuleCollider>(); },
       [](Collider& c) { static_cast<CapsuleCollider&>(c).height = 5.0f; }},
      {"capsule direction", [](Object& o) -> Collider& { return o.addComponent<CapsuleCollider>(); },
       [](Collider& c) { static_cast<CapsuleCollider&>(c).direction = CapsuleDirection::X; }},
      {"controller radius", [](Object& o) -> Collider& { return o.addComponent<CharacterController>(); },
       [](Collider& c) { static_cast<CharacterController&>(c).radius = 1.5f; }},
  };
  for (const auto& c : cases) {
    Collider& changed = c.make(posed("Changed"));
    // Asking now fills the cache with the old shape, which is the point of the test: without this
    // call the shape would first be made after the change and nothing stale could appear. It is
    // kept as a copy so the later remake cannot alter it.
    const Shape before = changed.worldShape();
    c.change(changed);
    Collider& fresh = c.make(posed("Fresh"));
    // Changed before its shape is ever asked for, so this collider has no older answer to fall
    // back on.
    c.change(fresh);
    // Keeps the next check honest: if the field had no effect on the shape, both colliders would
    // match without any remake.
    EXPECT_FALSE(changed.worldShape() == before) << c.field;
    EXPECT_TRUE(changed.worldShape() == fresh.worldShape()) << c.field;
  }
}

}  // namespace
}  // namespace engine
