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
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

// Checks cached poses and shapes against answers worked out afresh. One test walks a single cache
// through a fixed list of changes, each building on the last; another makes thousands of random
// moves in a small tree and compares each cache's verdict with a full record of the pose chain. In
// both, update comes before pose is read, and its return value must say whether anything changed
// since that cache's previous update. The last test changes a collider's fields after its shape
// has been read and compares it with a collider that had the new values before its first read.
TEST(WorldPoseCacheTest, AnswersAsTheTransformDoesWhateverLevelChanges) {
  World world;
  Object& top = world.createObject("Top");
  Object& root = world.createObject("Root");
  Object& mid = world.createObject("Mid", &root);
  Object& leaf = world.createObject("Leaf", &mid);
  Object& other = world.createObject("Other");
  top.transform().setLocalPosition({0.0f, 5.0f, 0.0f});
  root.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
  mid.transform().setLocalRotation(quatFromEuler({10.0f, 20.0f, 30.0f}));
  leaf.transform().setLocalScale({0.5f, 2.0f, 1.5f});
  other.transform().setLocalPosition({-4.0f, 0.0f, 0.0f});
  glm::vec3 local{0.25f, -1.0f, 2.0f};

  const struct {
    std::string change;
    std::function<void()> apply;
    // What the first update after the step must return. Only the last step expects false: the
    // position still holds a NaN, which differs from itself under ==, so a comparison by value
    // would report a change on each call.
    bool changes = true;
  } steps[] = {
      {"the first look", [] {}},
      {"the root moves", [&] { root.transform().setLocalPosition(root.transform().localPosition() + glm::vec3(1.0f, 0.0f, 0.0f)); }},
      {"the middle turns",
       [&] {
         mid.transform().setLocalRotation(quatFromEuler({0.0f, 45.0f, 0.0f}));
       }},
      {"the leaf mirrors", [&] { leaf.transform().setLocalScale({0.5f, 2.0f, -1.0f}); }},
      {"a zero becomes a negative zero", [&] { root.transform().setLocalPosition({2.0f, -0.0f, 3.0f}); }},
      {"the point asked for moves", [&] { local.x = 3.0f; }},
      {"the middle changes parent", [&] { mid.transform().setParent(&other.transform(), false); }},
      {"a parent above the old root", [&] { other.transform().setParent(&top.transform(), false); }},
      {"the leaf leaves the tree", [&] { leaf.transform().setParent(nullptr, false); }},
      {"a position that is not a number",
       [&] { leaf.transform().setLocalPosition({std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f}); }},
      {"nothing after it", [] {}, false},
  };
  // One cache lives through all the steps, so their order matters: for example, the middle must
  // already hang under Other before Other is put under Top for that to reach the leaf.
  WorldPoseCache cache;
  for (const auto& step : steps) {
    step.apply();
    const Transform& t = leaf.transform();
    for (int call = 0; call < 2; ++call) {  // fresh, then from the cache
      // The first call must report the step's change and the second, with nothing altered in
      // between, must report none. The pose is checked after both, so a correct verdict with a
      // stale pose fails too.
      EXPECT_EQ(cache.update(t, local), step.changes && call == 0) << step.change << ", call " << call;
      const WorldPose& pose = cache.pose();
      // Bits are compared because the NaN step would fail any comparison with ==, even when both
      // sides agree.
      EXPECT_TRUE(sameBits(pose.point, t.transformPoint(local))) << step.change << ", call " << call;
      EXPECT_TRUE(sameBits(pose.rotation, t.rotation())) << step.change << ", call " << call;
      EXPECT_TRUE(sameBits(pose.scale, t.lossyScale())) << step.change << ", call " << call;
    }
  }
}

// Whether the pose chain of `t` is the one `chain` holds, compared pose by pose, bit for bit:
// what the cache decided before transforms kept change stamps.
struct PoseChain {
  // The entries run from the transform itself up to its root, and one index means the same link in
  // all four vectors.
  std::vector<const Transform*> transforms;
  std::vector<glm::vec3> positions, scales;
  std::vector<glm::quat> rotations;

  static PoseChain of(const Transform& t) {
    PoseChain chain;
    // The walk ends only at a null parent, so the hierarchy must be free of loops.
    for (const Transform* link = &t; link; link = link->parent()) {
      chain.transforms.push_back(link);
      chain.positions.push_back(link->localPosition());
      chain.rotations.push_back(link->localRotation());
      chain.scales.push_back(link->localScale());
    }
    return chain;
  }
  bool operator==(const PoseChain& o) const {
    // The transforms must be compared first: equal lists mean equal lengths, and && then lets
    // memcmp read the other vectors without running past their ends. Comparing the chain's
    // pointers also catches a change of parent that leaves all the numbers alike. With memcmp a
    // NaN matches the same NaN, while 0 and -0 differ.
    return transforms == o.transforms &&
           std::memcmp(positions.data(), o.positions.data(), positions.size() * sizeof(glm::vec3)) == 0 &&
           std::memcmp(rotations.data(), o.rotations.data(), rotations.size() * sizeof(glm::quat)) == 0 &&
           std::memcmp(scales.data(), o.scales.data(), scales.size() * sizeof(glm::vec3)) == 0;
  }
};

TEST(WorldPoseCacheTest, RandomMovesGiveThePoseComparisonsAnswers) {
  World world;
  std::vector<Object*> objects;
  // Parent (i - 1) / 2 makes a full tree of three levels: 1 and 2 under 0, 3 and 4 under 1, 5 and
  // 6 under 2.
  for (int i = 0; i < 7; ++i)
    objects.push_back(&world.createObject("O" + std::to_string(i), i > 0 ? objects[(i - 1) / 2] : nullptr));
  std::mt19937 random(12345);
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  // Few values, so moves often write what a transform already holds.
  const auto value = [&] { return static_cast<float>(pick(3)) - 1.0f; };
  // Each of x and y is -1, 0 or 1 and z is 1, 2 or 3, so when used as a scale this gives mirrored
  // and flattened objects as well.
  const auto vec = [&] { return glm::vec3(value(), value(), value() + 2.0f); };
  std::vector<WorldPoseCache> caches(objects.size());
  std::vector<PoseChain> chains(objects.size());
  // Each cache and its chain are filled before the first move, so that the loop below compares
  // changes since the same moment for both.
  for (std::size_t i = 0; i < objects.size(); ++i) {
    caches[i].update(objects[i]->transform(), {1.0f, 0.0f, 0.0f});
    chains[i] = PoseChain::of(objects[i]->transform());
  }
  for (int move = 0; move < 3000; ++move) {
    Transform& t = objects[static_cast<std::size_t>(pick(7))]->transform();
    switch (pick(6)) {
      case 0: t.setLocalPosition(vec()); break;
      case 1: t.setLocalRotation(quatFromEuler({0.0f, 90.0f * value(), 0.0f})); break;
      case 2: t.setLocalScale(vec()); break;
      case 3: t.setPosition(vec()); break;
      // One pick in three makes the object a root. Otherwise the new parent may be the object
      // itself or one of its own descendants, and PoseChain::of relies on such a request leaving
      // no loop behind.
      case 4: t.setParent(pick(3) == 0 ? nullptr : &objects[static_cast<std::size_t>(pick(7))]->transform(), pick(2) == 0); break;
      // Writing back the position already held leaves the chain's bits alone, so the caches must
      // report no change.
      default: t.setLocalPosition(t.localPosition()); break;
    }
    // All seven are checked after each move: descendants of the moved object must notice it, and
    // the others must not report a change that isn't theirs.
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const Transform& o = objects[i]->transform();
      const PoseChain now = PoseChain::of(o);
      const bool changedByPoses = !(now == chains[i]);
      // The record is replaced on each pass, as update also measures from its own last call;
      // keeping an older chain would make the two answer different questions.
      chains[i] = now;
      ASSERT_EQ(caches[i].update(o, {1.0f, 0.0f, 0.0f}), changedByPoses) << "move " << move << ", object " << i;
      ASSERT_TRUE(sameBits(caches[i].pose().point, o.transformPoint({1.0f, 0.0f, 0.0f}))) << "move " << move;
      ASSERT_TRUE(sameBits(caches[i].pose().rotation, o.rotation())) << "move " << move;
      ASSERT_TRUE(sameBits(caches[i].pose().scale, o.lossyScale())) << "move " << move;
    }
  }
}

TEST(WorldPoseCacheTest, EveryKindOfColliderRemakesItsShapeWhenItsOwnFieldsChange) {
  World world;
  // Each case: the collider before and after the change, on two objects posed alike, so
  // the changed one must come out as the one made with the new fields from the start.
  const auto posed = [&](const char* name) -> Object& {
    Object& o = world.createObject(name);
    o.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
    o.transform().setLocalRotation(quatFromEuler({0.0f, 30.0f, 0.0f}));
    o.transform().setLocalScale({1.0f, 2.0f, 1.0f});
    return o;
  };
  // The change casts the collider down to a concrete type without a check, so it must match the
  // type that make adds in the same row.
  const struct {
    std::string field;
    std::function<Collider&(Object&)> make;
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
    // Reading the shape before the change gives the collider something to cache; without this
    // read, a shape that is never remade would go unnoticed.
    const Shape before = changed.worldShape();
    c.change(changed);
    Collider& fresh = c.make(posed("Fresh"));
    c.change(fresh);
    // This guards the next check: if the change had no effect on the shape, the two colliders
    // would agree even with a stale cache.
    EXPECT_FALSE(changed.worldShape() == before) << c.field;
    EXPECT_TRUE(changed.worldShape() == fresh.worldShape()) << c.field;
  }
}

}  // namespace
}  // namespace engine
