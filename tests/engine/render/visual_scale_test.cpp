// The draw-time scale: about its pivot, along the object's own axes, composed up the hierarchy,
// and nothing at all when there is none or it is switched off.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/visual_scale.h"
#include "expect_near.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace {

using engine::VisualScale;
using test_support::expectNear;

glm::vec3 seen(const engine::Transform& t, glm::vec3 world) {
  return glm::vec3(VisualScale::of(t) * glm::vec4(world, 1.0f));
}

TEST(VisualScaleTest, ScalesAboutItsPivotAlongTheObjectsAxesAndComposesUpTheHierarchy) {
  engine::World world;
  engine::Object& figure = world.createObject("Figure");
  figure.transform().setPosition({3, 1, 10});
  engine::Object& limb = world.createObject("Limb", &figure);
  limb.transform().setPosition({3, 2, 10});
  expectNear(seen(limb.transform(), {3, 2, 10}), {3, 2, 10}, "no scale draws where it is");

  auto& scale = figure.addComponent<VisualScale>();
  scale.scale = glm::vec3(2.0f);
  scale.pivot = {0, -1, 0};  // the foot of the stand the figure is on
  expectNear(seen(limb.transform(), {3, 2, 10}), {3, 4, 10}, "twice as far above the ground");
  expectNear(seen(limb.transform(), {3, 0, 10}), {3, 0, 10}, "the pivot stays");
  expectNear(seen(limb.transform(), {4, 1, 10}), {5, 2, 10}, "sideways too");

  // Turned a quarter about y, its own x axis is the world's -z.
  figure.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  scale.scale = {3, 1, 1};
  scale.pivot = {0, 0, 0};
  expectNear(seen(limb.transform(), {3, 1, 11}), {3, 1, 13}, "along the turned axis");
  expectNear(seen(limb.transform(), {4, 1, 10}), {4, 1, 10}, "not across it");
  figure.transform().setRotation(glm::quat(1, 0, 0, 0));

  auto& inner = limb.addComponent<VisualScale>();
  inner.scale = {0.5f, 1, 0.5f};
  scale.scale = glm::vec3(2.0f);
  expectNear(seen(limb.transform(), {4, 2, 10}), {4, 3, 10}, "the limb's own half width, then the figure's double");

  scale.setEnabled(false);
  inner.setEnabled(false);
  expectNear(seen(limb.transform(), {4, 2, 10}), {4, 2, 10}, "switched off");
}

TEST(VisualScaleTest, AFigureShrunkToNothingStillHasAScaleToApply) {
  engine::World world;
  engine::Object& figure = world.createObject("Fireball");
  figure.transform().setLocalScale(glm::vec3(0.0f));
  figure.addComponent<VisualScale>().scale = glm::vec3(2.0f);
  const glm::mat4 m = VisualScale::of(figure.transform());
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(m[i][j]));
}

}  // namespace
