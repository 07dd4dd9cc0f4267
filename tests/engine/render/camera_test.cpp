// Screen <-> world conversions for both projections, rays, viewports and the main camera.
#include "engine/render/camera.h"
#include "engine/core/world.h"
#include "expect_near.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>

namespace {

using engine::Camera;
using test_support::expectNear;

// Screen points run to 1920 pixels, where one step of a float is already above 1e-4.
constexpr float kTolerance = 1e-3f;

// A portrait screen and an unturned camera at the origin looking along +z. The tests move the
// camera or change its projection from there.
struct CameraTest : ::testing::Test {
  // A vertical field of view of 60 degrees puts the top edge 30 degrees above the axis, so half
  // the view's height at distance d is d * tan30.
  void SetUp() override {
    world.screen() = {1080, 1920};
    camera.fieldOfView = 60.0f;
  }
  engine::World world;
  engine::Object& object = world.createObject("Camera");
  Camera& camera = object.addComponent<Camera>();
  const float tan30 = std::tan(glm::radians(30.0f));
  const float aspect = 1080.0f / 1920.0f;
};

TEST_F(CameraTest, PerspectiveKnownPointsBothWays) {
  struct Case {
    glm::vec3 screen, world;
  };
  // About 5.77 units, and times the aspect of 0.5625 about 3.25 units of half width.
  const float h = 10.0f * tan30;  // half height of the view 10 units out
  // The third screen value is the distance along the view axis. Screen y 480 is halfway from the
  // centre to the bottom edge, hence -h / 2. Screen x 810 is halfway to the right edge, which 4
  // units out is 0.5 * 4 * 0.577 * 0.5625, about 0.65.
  for (const Case& c :
       {Case{{540, 960, 10}, {0, 0, 10}}, Case{{1080, 1920, 10}, {h * aspect, h, 10}},
        Case{{0, 480, 10}, {-h * aspect, -h / 2, 10}}, Case{{810, 960, 4}, {0.5f * 4 * tan30 * aspect, 0, 4}}}) {
    expectNear(camera.ScreenToWorldPoint(c.screen), c.world, kTolerance);
    expectNear(camera.WorldToScreenPoint(c.world), c.screen, kTolerance);
  }
}

TEST_F(CameraTest, OrthographicKnownPointsBothWays) {
  camera.orthographic = true;
  camera.orthographicSize = 5.0f;
  // From z -10, a screen depth of 10 lands on z 0, a depth of 3 on -7 and a depth of 0 on the
  // camera's own plane.
  object.transform().setLocalPosition({1, 2, -10});
  struct Case {
    glm::vec3 screen, world;
  };
  // The size is half the view's height, so the top edge is 2 + 5 = 7 and the bottom 2 - 5 = -3.
  // Depth moves only z here, since nothing narrows with distance.
  for (const Case& c : {Case{{540, 960, 10}, {1, 2, 0}}, Case{{1080, 1920, 3}, {1 + 5 * aspect, 7, -7}},
                        Case{{0, 0, 0}, {1 - 5 * aspect, -3, -10}}}) {
    expectNear(camera.ScreenToWorldPoint(c.screen), c.world, kTolerance);
    expectNear(camera.WorldToScreenPoint(c.world), c.screen, kTolerance);
  }
}

TEST_F(CameraTest, ATurnedCameraKeepsTheLeftHandedAxes) {
  object.transform().setLocalPosition({0, 1, 0});
  object.transform().setEulerAngles({0, 90, 0});  // looking along +x: its right is -z
  expectNear(camera.WorldToScreenPoint({10, 1, 0}), {540, 960, 10}, kTolerance);
  // One unit towards -z must land right of the centre column at 540; a right-handed mix-up would
  // put it on the left.
  EXPECT_GT(camera.WorldToScreenPoint({10, 1, -1}).x, 540.0f);
  expectNear(camera.ScreenToWorldPoint({540, 960, 3}), {3, 1, 0}, kTolerance);
}

TEST_F(CameraTest, RaysStartOnTheNearPlane) {
  object.transform().setLocalPosition({0, 0, -5});
  camera.nearClipPlane = 0.5f;
  // The near plane is 0.5 in front of the camera at z -5, so the ray starts at -4.5.
  const engine::Ray centre = camera.screenPointToRay({540, 960});
  expectNear(centre.origin, {0, 0, -4.5f}, kTolerance);
  expectNear(centre.direction, {0, 0, 1}, kTolerance);

  const engine::Ray corner = camera.screenPointToRay({1080, 1920});
  expectNear(corner.direction, glm::normalize(glm::vec3(tan30 * aspect, tan30, 1)), kTolerance);
  // The corner ray also starts at this z: the near distance is measured along the view axis, not
  // along the slanted ray.
  EXPECT_NEAR(corner.origin.z, -4.5f, 1e-4f);

  camera.nearClipPlane = 0.0f;  // still a direction, not NaN
  // The near plane sets where a ray starts but not where it points, so the direction from the 0.5
  // plane still holds.
  expectNear(camera.screenPointToRay({1080, 1920}).direction, corner.direction, kTolerance);

  camera.orthographic = true;
  // The near plane is still 0, so the origin stays at z -5. The half height of 5 is the camera's
  // default, as this test sets none.
  const engine::Ray flat = camera.screenPointToRay({1080, 1920});
  expectNear(flat.direction, {0, 0, 1}, kTolerance);
  expectNear(flat.origin, {5 * aspect, 5, -5}, kTolerance);
}

TEST_F(CameraTest, ViewportRectMapsIntoItsPartOfTheScreen) {
  // The rect is in fractions of the screen with y from the bottom. Half of 1080 x 1920 starting at
  // x 540 has its centre at 540 + 270 = 810 and 0 + 480 = 480, where a point straight ahead must
  // land.
  camera.rect = {0.5f, 0.0f, 0.5f, 0.5f};  // the lower right quarter
  EXPECT_EQ(camera.pixelRect(), (engine::Rect{540, 0, 540, 960}));
  EXPECT_NEAR(camera.aspect(), 540.0f / 960.0f, 1e-6f);
  expectNear(camera.WorldToScreenPoint({0, 0, 10}), {810, 480, 10}, kTolerance);
  expectNear(camera.ScreenToWorldPoint({810, 480, 10}), {0, 0, 10}, kTolerance);
}

TEST_F(CameraTest, ZeroSizedScreenStaysFinite) {
  // Without pixels there is no aspect and no fraction of the screen to compute, so a plain
  // division would give NaN or infinity.
  world.screen() = {0, 0};
  const glm::vec3 p = camera.ScreenToWorldPoint({0, 0, 5});
  const glm::vec3 s = camera.WorldToScreenPoint({0, 0, 0});  // in the camera's own plane
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(std::isfinite(p[i]));
    EXPECT_TRUE(std::isfinite(s[i]));
  }
}

TEST(MainCameraTest, PrefersTheEnabledCameraMarkedMain) {
  engine::World world;
  EXPECT_EQ(Camera::main(world), nullptr);
  auto& a = world.createObject("A").addComponent<Camera>();
  auto& b = world.createObject("B").addComponent<Camera>();
  EXPECT_EQ(Camera::main(world), &a) << "no camera marked main: the first enabled one";
  b.isMain = true;
  EXPECT_EQ(Camera::main(world), &b);
  EXPECT_EQ(Camera::main(), &b) << "the running world";
  // A camera marked main counts only while it is enabled, so the choice falls back to A.
  b.setEnabled(false);
  EXPECT_EQ(Camera::main(world), &a);
  // An inactive object takes its camera out too, and B is still off, so none is left.
  a.object().setActive(false);
  EXPECT_EQ(Camera::main(world), nullptr);
}

}  // namespace
