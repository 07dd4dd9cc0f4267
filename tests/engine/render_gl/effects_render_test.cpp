// What the hit effects change in the picture: a see-through sphere lets what is behind it show
// and is hidden behind what is solid, a flash tints a mesh, and a shake moves the picture while
// it lasts and leaves it exactly as it was once over. Skipped where no EGL display can be made.
#include <gtest/gtest.h>

#include "engine/backends/egl/egl_surface.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/camera_shake.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "offscreen_fixture.h"

#include <memory>

namespace {

using Frame = engine::EglSurface::Frame;

class EffectsRenderTest : public test_support::OffscreenTest<> {
 protected:
  void SetUp() override {
    world_.screen() = {200, 200};
    camera_.transform().setLocalPosition({0, 0, -10});
    camera_.isMain = true;
    OffscreenTest::SetUp();
  }

  // A primitive of `color` at `at`: a box of side `box`, or a sphere of radius `sphere`.
  engine::MeshRenderer& shape(glm::vec3 at, glm::vec4 color, float box, float sphere = 0.0f) {
    engine::Object& o = world_.createObject("Shape");
    o.transform().setLocalPosition(at);
    if (sphere > 0.0f) {
      auto& s = o.addComponent<engine::SphereCollider>();
      s.radius = sphere;
      s.setEnabled(false);  // a shape for the picture only
    } else {
      o.addComponent<engine::BoxCollider>().size = glm::vec3(box);
    }
    auto& renderer = o.addComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>();
    material->color = color;
    renderer.sharedMaterials = {material};
    return renderer;
  }

  engine::Camera& camera_ = world_.createObject("Camera").addComponent<engine::Camera>();
};

TEST_F(EffectsRenderTest, ASeeThroughSphereShowsWhatIsBehindItAndHidesBehindWhatIsSolid) {
  // Added before the wall it stands in front of, so drawing in the order found would lose it.
  shape({0, 0, 0}, {0.1f, 0.2f, 1.0f, 0.4f}, 0.0f, 2.0f);
  shape({0, 0, 15}, {1, 0, 0, 1}, 20.0f);                     // its face at z = 5 fills the view
  shape({-10, 0, 30}, {0.1f, 0.2f, 1.0f, 0.4f}, 0.0f, 1.0f);  // behind the wall
  const Frame f = draw();
  const engine::Color32 middle = f.at(100, 100), wall = f.at(15, 185);
  EXPECT_GT(middle.r, 40) << "the red wall shows through the sphere";
  EXPECT_GT(middle.b, 60) << "the sphere tints what is behind it";
  EXPECT_LT(middle.r, wall.r - 40) << "less red than the bare wall";
  EXPECT_LT(wall.b, 30);
  const engine::Color32 hidden = f.at(57, 100);  // where the sphere behind the wall would show
  EXPECT_EQ(hidden.b, f.at(57, 170).b) << "the sphere behind the wall shows through it";
}

TEST_F(EffectsRenderTest, AFlashTintsTheMeshAndNotItsSharedMaterial) {
  engine::MeshRenderer& box = shape({0, 0, 0}, {0.2f, 0.3f, 0.2f, 1}, 3.0f);
  const engine::Color32 plain = draw().at(100, 100);
  box.tint = {1, 1, 1, 0.9f};
  const engine::Color32 flashed = render_->capture(world_).at(100, 100);
  EXPECT_GT(flashed.g, plain.g * 2);
  EXPECT_GT(flashed.r, plain.r * 3);
  EXPECT_EQ(box.sharedMaterials.front()->color, glm::vec4(0.2f, 0.3f, 0.2f, 1));
}

TEST_F(EffectsRenderTest, AShakeMovesThePictureOnlyWhileItLastsAndNotTheCamera) {
  shape({0, 0, 0}, {1, 1, 0, 1}, 3.0f);
  auto& shake = camera_.object().addComponent<engine::CameraShake>();
  shake.amplitude = 1.0f;
  const Frame before = draw();
  const glm::vec3 at = camera_.transform().position();
  shake.shake(1.0f);
  int moved = 0;
  for (int i = 0; i < 6; ++i) {
    moved += draw().pixels != before.pixels ? 1 : 0;
    EXPECT_EQ(camera_.transform().position(), at);
  }
  EXPECT_GE(moved, 4);
  for (int i = 0; i < 30; ++i) world_.step(1.0f / 60.0f);
  EXPECT_EQ(render_->capture(world_).pixels, before.pixels) << "the picture settles back where it was";
}

}  // namespace
