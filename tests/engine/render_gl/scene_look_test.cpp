// How a 3D scene looks, on off-screen pixels: boxes show the faces turned to the camera, lit
// from the sun's side; the visual scale; blob shadows; world-space tiles; the sky gradient and
// fog; draw-only primitives. Skipped where no EGL display can be made.
#include <gtest/gtest.h>

#include "engine/backends/egl/egl_surface.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive.h"
#include "engine/render/render_settings.h"
#include "engine/render/visual_scale.h"
#include "offscreen_fixture.h"

#include <memory>
#include <string>

namespace {

using engine::Color32;
using engine::Object;
using Frame = engine::EglSurface::Frame;
using test_support::difference;

// Each test fills a small world with boxes and balls, draws it through the fixture's draw() and
// judges the returned frame by single pixels or by counts of matching ones. SetUp places the main
// camera and a fixed light, and at() projects a world point through that camera to find the pixel
// to read. Tests that compare states draw again after each change and hold the earlier frame or
// colour beside the new one. Because at() uses the camera as it stands at the call, a frame has to
// be sampled before the camera moves.
constexpr int kGround = 12;

// Runs from 0 to 765, so a margin of 150 in a test means 50 per channel on a grey surface.
int brightness(Color32 c) { return c.r + c.g + c.b; }
// Green and blue are held against red, so shading that scales all three alike leaves the answer
// unchanged until red drops to 60: (90, 10, 10) passes, (60, 0, 0) does not.
bool red(Color32 c) { return c.r > 60 && c.g < c.r / 3 && c.b < c.r / 3; }

int countOf(const Frame& f, bool (*is)(Color32)) {
  int n = 0;
  for (const Color32& c : f.pixels) n += is(c);
  return n;
}

class SceneLookTest : public test_support::OffscreenTest<> {
 protected:
  void SetUp() override {
    // The sky test reads fixed pixels of this size: column 120 is the middle and row 318 is just
    // below the top edge.
    world_.screen() = {240, 320};
    OffscreenTest::SetUp();
    // A skip raised in the base SetUp returns from that function only, so without this check the
    // set-up would go on.
    if (IsSkipped()) return;
    Object& eye = world_.createObject("Camera");
    camera_ = &eye.addComponent<engine::Camera>();
    camera_->isMain = true;
    camera_->farClipPlane = 200.0f;
    // The eye stands on the negative z side, which makes the -z faces the front ones in these
    // tests.
    eye.transform().setPosition({0, 4, -7});
    eye.transform().lookAt({0, 0.5f, 0});
    // Light straight from above with a little ambient: faces turned up are bright, others dim.
    Object& env = world_.createObject("Environment");
    settings_ = &env.addComponent<engine::RenderSettings>();
    // The vector points towards the light, not along its rays.
    settings_->lightDirection = {0, 1, 0};
    settings_->lightColor = glm::vec4(0.8f);
    // Equal sky and ground ambient keeps the way a face is turned from changing its ambient share.
    settings_->ambientSky = settings_->ambientGround = glm::vec4(0.2f);
  }

  static std::shared_ptr<engine::Material> material(glm::vec4 color) {
    auto m = std::make_shared<engine::Material>();
    m->color = color;
    return m;
  }

  // The collider gives the drawn shape its size. The transform is not scaled, so `size` is in
  // world units.
  Object& box(const std::string& name, glm::vec3 at, glm::vec3 size, glm::vec4 color, int layer = 0) {
    Object& o = world_.createObject(name);
    o.layer = layer;
    o.transform().setPosition(at);
    o.addComponent<engine::BoxCollider>().size = size;
    o.addComponent<engine::MeshRenderer>().sharedMaterials = {material(color)};
    return o;
  }

  Object& ball(const std::string& name, glm::vec3 at, float radius, glm::vec4 color) {
    Object& o = world_.createObject(name);
    o.transform().setPosition(at);
    auto& collider = o.addComponent<engine::SphereCollider>();
    collider.radius = radius;
    collider.isTrigger = true;
    o.addComponent<engine::MeshRenderer>().sharedMaterials = {material(color)};
    return o;
  }

  // Centre -0.5 and height 1 put the top face at y = 0, the level the tests sample. Its layer is
  // the one the shadow's mask accepts.
  Object& ground() { return box("Ground", {0, -0.5f, 0}, {40, 1, 80}, {0.6f, 0.6f, 0.6f, 1}, kGround); }

  // Screen y counts up from the bottom, as in the frame. Depth is not looked at: a point hidden
  // behind something gives the colour of whatever covers it, so callers choose visible points.
  Color32 at(const Frame& f, glm::vec3 world) const {
    const glm::vec3 p = camera_->WorldToScreenPoint(world);
    return f.at(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  // Both pointers are set in SetUp, belong to objects of the world, and stay null when the test is
  // skipped.
  engine::Camera* camera_ = nullptr;
  engine::RenderSettings* settings_ = nullptr;
};

TEST_F(SceneLookTest, ABoxShowsItsNearFacesAndTheTopTurnedToTheSunIsTheBrightest) {
  box("Crate", {0, 0.5f, 0}, {1, 1, 1}, {0.8f, 0.8f, 0.8f, 1});
  const Frame f = draw();
  // The unit box is centred at y = 0.5, so y = 1 lies on its top face and z = -0.5 on its front.
  const Color32 top = at(f, {0, 1.0f, 0.1f}), front = at(f, {0, 0.5f, -0.5f});
  EXPECT_GT(brightness(top), brightness(front) + 150) << "the top is not lit from above";
  EXPECT_GT(brightness(front), 60) << "the front face is not drawn with its ambient";
}

TEST_F(SceneLookTest, AVisualScaleDrawsTheFigureLargerAboutItsPivotAndLeavesItsColliderAsItWas) {
  Object& figure = ball("Figure", {0, 0.5f, 0}, 0.5f, {0.9f, 0.1f, 0.1f, 1});
  const int plain = countOf(draw(), red);
  // Copied before the scale is added, to compare with the bounds afterwards.
  const engine::Bounds authored = figure.getComponent<engine::SphereCollider>()->bounds();
  auto& scale = figure.addComponent<engine::VisualScale>();
  scale.scale = glm::vec3(2.0f);
  // The foot stays at y = 0 while the radius doubles to 1, so the figure's top rises from 1 to 2.
  // Scaled about its centre it would end at 1.5, and the sample at 1.7 would miss it.
  scale.pivot = {0, -0.5f, 0};  // its foot on the ground
  const Frame f = draw();
  // Twice as wide and tall is four times the area; asking for three leaves room for perspective
  // and shading.
  EXPECT_GT(countOf(f, red), plain * 3) << "not drawn about twice as wide and tall";
  EXPECT_TRUE(red(at(f, {0, 1.7f, 0}))) << "it does not grow upwards from its foot";
  const engine::Bounds after = figure.getComponent<engine::SphereCollider>()->bounds();
  EXPECT_EQ(after.center, authored.center);
  EXPECT_EQ(after.extents, authored.extents);
}

TEST_F(SceneLookTest, ABlobShadowDarkensTheSurfaceUnderItsObjectFollowsItAndFadesWithHeight) {
  ground();
  box("Stand", {3, 0.5f, 0}, {2, 1, 2}, {0.6f, 0.6f, 0.6f, 1}, kGround);
  Object& figure = ball("Figure", {0, 1.0f, 0}, 0.3f, {0.2f, 0.2f, 0.9f, 1});
  // A leg below the body on a ground layer: the figure's own part, which the shadow passes.
  Object& leg = box("Leg", {0, 0.35f, 0}, {0.1f, 0.3f, 0.1f}, {0.2f, 0.2f, 0.9f, 1}, kGround);
  leg.transform().setParent(&figure.transform());
  auto& shadow = figure.addComponent<engine::BlobShadow>();
  shadow.radius = 0.8f;
  shadow.opacity = 0.6f;
  shadow.fadeHeight = 4.0f;
  shadow.groundMask = engine::LayerMask::of({kGround});
  // `beside` is 0.4 from the figure's axis, outside the ball's 0.3 but inside the shadow's 0.8.
  // `onStand` is about 0.36 from the axis once the figure is over the stand.
  const glm::vec3 beside{0.4f, 0.0f, 0.0f}, onStand{3.3f, 1.0f, 0.2f};
  // The same scene with just the shadow switched off, so that a difference from this frame comes
  // from the shadow and not from the lighting.
  const Frame bare = [&] {
    shadow.setEnabled(false);
    const Frame f = draw();
    shadow.setEnabled(true);
    return f;
  }();
  const Frame here = draw();
  EXPECT_LT(brightness(at(here, beside)), brightness(at(bare, beside)) - 60) << "no shadow beside the figure's foot";
  EXPECT_EQ(difference(at(here, {-3, 0, 0}), at(bare, {-3, 0, 0})), 0) << "the shadow reaches too far";

  // One unit above the stand's top, the same height it had above the ground.
  figure.transform().setPosition({3, 2.0f, 0});
  const Frame moved = draw();
  EXPECT_LT(brightness(at(moved, onStand)), brightness(at(bare, onStand)) - 40) << "no shadow on the stand's top";
  EXPECT_LT(difference(at(moved, beside), at(bare, beside)), 6) << "the shadow stayed behind";

  // Five units above the stand's top, beyond the fade height of 4.
  figure.transform().setPosition({3, 6.0f, 0});
  EXPECT_LT(difference(at(draw(), onStand), at(bare, onStand)), 6) << "a shadow from higher than it fades";
}

TEST_F(SceneLookTest, TilesAlternateAlongTheWorldAndStayPutAsTheCameraMoves) {
  auto& floor = ground();
  auto tiles = std::make_shared<engine::Material>();
  tiles->color = {0.9f, 0.9f, 0.9f, 1};
  tiles->tileSize = {2, 2};
  tiles->tileColor = {0.3f, 0.3f, 0.3f, 1};
  floor.getComponent<engine::MeshRenderer>()->sharedMaterials = {tiles};
  // With tiles of 2 by 2, a lies in x 0 to 2 and z 0 to 2; b is in the next tile across x, c in
  // the next along z.
  const glm::vec3 a{0.7f, 0, 1.0f}, b{-0.7f, 0, 1.0f}, c{0.7f, 0, 3.0f};
  const Frame f = draw();
  EXPECT_GT(difference(at(f, a), at(f, b)), 60) << "neighbours across x are alike";
  EXPECT_GT(difference(at(f, a), at(f, c)), 60) << "neighbours along z are alike";
  // Read now, because after the move at() would project the point to a pixel that does not belong
  // to this frame.
  const Color32 before = at(f, a);
  camera_->transform().setPosition({0, 4, -6});
  camera_->transform().lookAt({0, 0.5f, 1});
  EXPECT_LT(difference(at(draw(), a), before), 12) << "the tile under a point changed as the camera moved";
}

TEST_F(SceneLookTest, TheSkyRunsUpFromItsHorizonColourAndFogHidesFarParts) {
  settings_->skyHorizon = {1, 1, 1, 1};
  settings_->skyTop = {0, 0, 1, 1};
  settings_->fogColor = {1, 1, 1, 1};
  // The near box's front is 4.5 from the eye, before the fog starts. The far one's is 64.5 away,
  // past its end but within the clip plane of 200, so it is drawn entirely in fog colour.
  settings_->fogStart = 15.0f;
  settings_->fogEnd = 40.0f;
  camera_->transform().setPosition({0, 1, -5});
  camera_->transform().lookAt({0, 1, 10});
  box("Near", {-1, 1, 0}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
  box("Far", {1, 1, 60}, {4, 4, 1}, {0.9f, 0.1f, 0.1f, 1});
  const Frame f = draw();
  // The camera looks level, so the horizon is at the middle row, 160: row 170 is just above it.
  // Red separates the two samples, as blue is full in both sky colours.
  const Color32 high = f.at(120, 318), low = f.at(120, 170);
  EXPECT_LT(high.r, low.r - 40) << "the sky is not bluer higher up";
  EXPECT_LT(at(f, {-1, 1, -0.5f}).g, 100) << "the near box is fogged";
  EXPECT_GT(at(f, {1, 1, 59.5f}).g, 240) << "the far box shows through the fog";
}

TEST_F(SceneLookTest, APrimitiveIsDrawnWithoutAColliderAndVanishesWithItsRenderer) {
  Object& ember = world_.createObject("Ember");
  ember.transform().setPosition({0, 0.5f, 0});
  // With no collider on the object, this component supplies the shape that the renderer draws.
  auto& shape = ember.addComponent<engine::Primitive>();
  shape.shape = engine::PrimitiveKind::Sphere;
  shape.size = glm::vec3(1.0f);
  auto& look = ember.addComponent<engine::MeshRenderer>();
  look.sharedMaterials = {material({0.9f, 0.1f, 0.1f, 1})};
  EXPECT_TRUE(red(at(draw(), {0, 0.5f, 0})));
  look.setEnabled(false);
  EXPECT_EQ(countOf(draw(), red), 0);
}

}  // namespace
