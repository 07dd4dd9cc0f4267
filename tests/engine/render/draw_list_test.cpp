// A frame as its draw list, without a GL context: the shapes parts are drawn with, the order of
// see-through parts and cameras, and the UI over them.
#include "engine/core/world.h"
#include "engine/frame/frame.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive.h"
#include "engine/render/visual_scale.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>

namespace {

using engine::MeshKind;
using engine::Object;

// Where a unit mesh's centre and its extent along each axis end up.
glm::vec3 centreOf(const engine::MeshDraw& d) { return glm::vec3(d.model[3]); }
// The first three columns are the mesh's axes after scaling and turning. Their lengths are the
// sizes of a unit mesh, whichever way it is turned.
glm::vec3 extentOf(const engine::MeshDraw& d) {
  return {glm::length(glm::vec3(d.model[0])), glm::length(glm::vec3(d.model[1])), glm::length(glm::vec3(d.model[2]))};
}

// Checks each axis separately, so a failure shows which one is off.
void expectVec(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Holds a small world with one camera. Tests add objects through the helpers and then read the
// list that frame() builds from them.
class DrawListTest : public ::testing::Test {
 protected:
  // The camera stands at z -10 and looks along +z, so a larger z is farther away in the sorting
  // test. Its depth of 0 lets other cameras be placed before and after it.
  DrawListTest() {
    world_.screen() = {200, 400};
    camera_ = &addCamera("Camera", 0.0f);
    camera_->transform().setPosition({0, 2, -10});
  }

  // The camera stays at the origin unless the caller moves it, which lets a test tell cameras
  // apart by their eye.
  engine::Camera& addCamera(const std::string& name, float depth) {
    auto& camera = world_.createObject(name).addComponent<engine::Camera>();
    camera.depth = depth;
    return camera;
  }

  // Gives the object a renderer but neither a collider nor a primitive, so on its own it has no
  // shape.
  engine::MeshRenderer& part(const std::string& name, glm::vec3 at, float alpha = 1.0f) {
    Object& o = world_.createObject(name);
    o.transform().setPosition(at);
    return look(o, alpha);
  }

  // The alpha picks the list a part ends up in: at 1 it is opaque, at 0.4 it is translucent. A
  // test that wants a shape adds its collider or primitive before calling this.
  engine::MeshRenderer& look(Object& o, float alpha) {
    auto material = std::make_shared<engine::Material>();
    material->color = {1, 1, 1, alpha};
    auto& renderer = o.addComponent<engine::MeshRenderer>();
    renderer.sharedMaterials = {material};
    return renderer;
  }

  // Builds from the world as it stands, with no step in between, so a test sees just what it set
  // up.
  engine::DrawList frame() {
    engine::DrawList list;
    engine::buildFrame(world_, list);
    return list;
  }

  engine::World world_;
  engine::Camera* camera_ = nullptr;
};

TEST_F(DrawListTest, EachPartIsDrawnAsTheShapeItHadWhenItWokeAtItsDrawnScale) {
  Object& capsule = world_.createObject("Capsule");
  capsule.transform().setPosition({1, 0, 0});
  // The height includes the round ends: 3 less two radii of 0.5 leaves a shaft of 2, with the
  // caps' centres 1 above and 1 below the middle.
  auto& shape = capsule.addComponent<engine::CapsuleCollider>();
  shape.radius = 0.5f;
  shape.height = 3.0f;
  shape.direction = engine::CapsuleDirection::Y;
  look(capsule, 1.0f);

  Object& box = world_.createObject("Box");
  box.transform().setPosition({-2, 0, 0});
  box.addComponent<engine::BoxCollider>().size = {1, 2, 3};
  // Doubles the collider's {1, 2, 3} to the drawn {2, 4, 6}.
  box.addComponent<engine::VisualScale>().scale = {2, 2, 2};
  look(box, 1.0f);

  Object& ember = world_.createObject("Ember");
  auto& primitive = ember.addComponent<engine::Primitive>();
  primitive.shape = engine::PrimitiveKind::Cylinder;
  primitive.size = {0.2f, 0.4f, 0.2f};
  look(ember, 1.0f);

  part("NoShape", {0, 0, 0});  // neither collider nor primitive: nothing to draw
  // This one has a shape but its renderer is off, so it must be left out for that reason alone.
  look(world_.createObject("Hidden").addComponent<engine::BoxCollider>().object(), 1.0f).setEnabled(false);

  const engine::DrawList list = frame();
  ASSERT_EQ(list.cameras.size(), 1u);
  const auto& opaque = list.cameras[0].opaque;
  // Three draws for the capsule and one each for the box and the ember. The indices below rely on
  // parts coming in the order they were created.
  ASSERT_EQ(opaque.size(), 5u) << "a capsule's shaft and caps, the box and the ember";
  EXPECT_EQ(opaque[0].mesh, MeshKind::Cylinder);
  // A unit cylinder stretched to the diameter of 1 across and the shaft's 2 along y.
  expectVec(extentOf(opaque[0]), {1, 2, 1});
  EXPECT_EQ(opaque[1].mesh, MeshKind::Sphere);
  // The lower cap comes before the upper one, each moved by the capsule's own x of 1.
  expectVec(centreOf(opaque[1]), {1, -1, 0});
  expectVec(centreOf(opaque[2]), {1, 1, 0});
  EXPECT_EQ(opaque[3].mesh, MeshKind::Cube);
  expectVec(extentOf(opaque[3]), {2, 4, 6});
  expectVec(centreOf(opaque[3]), {-2, 0, 0});  // the scale grows it about its own origin
  EXPECT_EQ(opaque[4].mesh, MeshKind::Cylinder);
  expectVec(extentOf(opaque[4]), {0.2f, 0.4f, 0.2f});
  EXPECT_TRUE(list.cameras[0].translucent.empty());
}

TEST_F(DrawListTest, SeeThroughPartsComeAfterTheOpaqueOnesFarthestFirst) {
  // Neither in order nor reversed, so a list left in creation order, or merely turned round, would
  // fail.
  const glm::vec3 spots[] = {{0, 0, 0}, {0, 0, 20}, {0, 0, 5}};
  for (glm::vec3 at : spots) {
    Object& bubble = world_.createObject("Bubble");
    bubble.transform().setPosition(at);
    bubble.addComponent<engine::Primitive>().shape = engine::PrimitiveKind::Sphere;
    look(bubble, 0.4f);
  }
  const engine::DrawList list = frame();
  const auto& parts = list.cameras[0].translucent;
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_TRUE(list.cameras[0].opaque.empty());
  // Seen from z -10 the bubbles at 20, 5 and 0 are 30, 15 and 10 units ahead. The farthest is
  // drawn first so that nearer ones blend over it.
  EXPECT_FLOAT_EQ(parts[0].position.z, 20.0f);
  EXPECT_FLOAT_EQ(parts[1].position.z, 5.0f);
  EXPECT_FLOAT_EQ(parts[2].position.z, 0.0f);
}

TEST_F(DrawListTest, CamerasComeByDepthAndOnlyTheFirstDrawsTheSky) {
  addCamera("Overlay", 5.0f);
  // Its depth of -3 would sort it before the others, so if it were not dropped it would take the
  // sky from Back.
  addCamera("Off", -3.0f).setEnabled(false);
  addCamera("Back", -1.0f);
  const engine::DrawList list = frame();
  // The order is Back at -1, the fixture's camera at 0 and Overlay at 5, which is not the order
  // they were created in.
  ASSERT_EQ(list.cameras.size(), 3u);
  EXPECT_TRUE(list.cameras[0].first);
  EXPECT_FALSE(list.cameras[1].first);
  EXPECT_FALSE(list.cameras[2].first);
  // Only the fixture's camera was moved to this position, so the eye identifies it as the middle
  // one.
  expectVec(list.cameras[1].eye, {0, 2, -10});
}

TEST_F(DrawListTest, TheUiFollowsItsCanvasesSortingOrderEachTreeParentFirst) {
  // Makes a root object with a canvas. Its sorting order ranks whole trees against each other,
  // while parents and children rank within a tree.
  const auto canvas = [&](const std::string& name, int order) -> Object& {
    Object& root = world_.createObject(name);
    root.addComponent<engine::UIRect>();
    root.addComponent<engine::Canvas>().sortingOrder = order;
    return root;
  };
  // Created before Back although its higher order places it later.
  Object& top = canvas("Top", 10);
  Object& back = canvas("Back", 0);
  Object& panel = world_.createObject("Panel", &back);
  panel.addComponent<engine::UIRect>().setSizeDelta({100, 50});
  panel.addComponent<engine::Image>();
  // The label is a child of the panel, so its text must come after the panel's box to be drawn
  // over it.
  Object& label = world_.createObject("Label", &panel);
  label.addComponent<engine::UIRect>().setSizeDelta({80, 40});
  label.addComponent<engine::Text>().text = "Go";
  Object& veil = world_.createObject("Veil", &top);
  veil.addComponent<engine::UIRect>().setSizeDelta({200, 400});
  veil.addComponent<engine::Image>().color = {0, 0, 0, 0};  // fully clear: nothing to draw

  const engine::DrawList list = frame();
  // The panel's box and the label's text. The canvas roots carry no image or text, and the clear
  // veil adds nothing.
  ASSERT_EQ(list.screenItems.size(), 2u);
  EXPECT_EQ(list.screenItems[0].kind, engine::ScreenDraw::Kind::Box);
  EXPECT_FLOAT_EQ(list.screenItems[0].box.width, 100.0f);
  EXPECT_EQ(list.screenItems[1].kind, engine::ScreenDraw::Kind::Text);
  EXPECT_EQ(list.screenItems[1].text, "Go");
  EXPECT_EQ(list.screen, glm::ivec2(200, 400));
}

}  // namespace
