// A transform's change stamp: every way its local pose or its parent can change moves it on,
// and a write of the very same bits does not, as caches of world poses rely on both.
#include "engine/core/transform.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace engine {
namespace {

TEST(TransformTest, EveryChangeOfLocalPoseOrParentMovesTheStamp) {
  World world;
  Object& parent = world.createObject("Parent");
  Object& other = world.createObject("Other");
  Object& child = world.createObject("Child", &parent);
  parent.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
  parent.transform().setLocalScale({2.0f, 2.0f, 2.0f});
  Transform& t = child.transform();

  const struct {
    std::string change;
    std::function<void()> apply;
    bool moves;
  } steps[] = {
      {"local position", [&] { t.setLocalPosition({0.5f, 0.0f, 0.0f}); }, true},
      {"the same local position", [&] { t.setLocalPosition({0.5f, 0.0f, 0.0f}); }, false},
      {"a negative zero", [&] { t.setLocalPosition({0.5f, -0.0f, 0.0f}); }, true},
      {"local rotation", [&] { t.setLocalRotation(quatFromEuler({0.0f, 90.0f, 0.0f})); }, true},
      {"the same local rotation", [&] { t.setLocalRotation(quatFromEuler({0.0f, 90.0f, 0.0f})); }, false},
      {"local scale", [&] { t.setLocalScale({1.0f, 3.0f, 1.0f}); }, true},
      {"the same local scale", [&] { t.setLocalScale({1.0f, 3.0f, 1.0f}); }, false},
      {"world position", [&] { t.setPosition({9.0f, 9.0f, 9.0f}); }, true},
      {"world rotation", [&] { t.setRotation(quatFromEuler({30.0f, 0.0f, 0.0f})); }, true},
      {"euler angles", [&] { t.setEulerAngles({0.0f, 0.0f, 45.0f}); }, true},
      {"translate", [&] { t.translate({0.0f, 1.0f, 0.0f}); }, true},
      {"translate by nothing", [&] { t.translate({0.0f, 0.0f, 0.0f}); }, false},
      {"look at", [&] { t.lookAt({-5.0f, 0.0f, 20.0f}); }, true},
      {"a NaN", [&] { t.setLocalPosition({std::nanf(""), 0.0f, 0.0f}); }, true},
      {"the same NaN", [&] { t.setLocalPosition({std::nanf(""), 0.0f, 0.0f}); }, false},
      {"a new parent, local pose kept", [&] { t.setParent(&other.transform(), false); }, true},
      {"a new parent, world pose kept", [&] { t.setParent(&parent.transform(), true); }, true},
      {"the same parent", [&] { t.setParent(&parent.transform(), true); }, false},
      {"no parent", [&] { t.setParent(nullptr, false); }, true},
      {"a child of its own (its pose is not theirs)", [&] { parent.transform().setParent(&t, false); }, false},
      {"a cycle, refused", [&] { t.setParent(&parent.transform(), false); }, false},
  };
  for (const auto& step : steps) {
    const auto before = t.changeStamp();
    step.apply();
    EXPECT_EQ(t.changeStamp() != before, step.moves) << step.change;
  }
}

TEST(TransformTest, StampsAreNeverSharedBetweenTransforms) {
  // A cache holding a freed transform's address and stamp must not take a new transform there
  // for the old one: no two transforms, alive or made after one is gone, show the same stamp.
  World world;
  Object& a = world.createObject("A");
  Object& b = world.createObject("B");
  EXPECT_NE(a.transform().changeStamp(), b.transform().changeStamp());
  const auto aBefore = a.transform().changeStamp();
  b.transform().setLocalPosition({1.0f, 0.0f, 0.0f});
  a.transform().setLocalPosition({1.0f, 0.0f, 0.0f});
  EXPECT_NE(a.transform().changeStamp(), b.transform().changeStamp());
  EXPECT_NE(a.transform().changeStamp(), aBefore);
}

}  // namespace
}  // namespace engine
