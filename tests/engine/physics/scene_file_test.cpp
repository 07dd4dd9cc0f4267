// The physics components as scene files name them: every field loads by its key, references
// to colliders resolve, and bad values are reported with where they are.
#include "../../support/temp_dir.h"

#include "engine/core/reflect_json.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// A game component that keeps a collider by reference, as enemies keep their body collider.
class Holder : public engine::Component {
 public:
  // Typed to the base class, so it can refer to any kind of collider; the scene file fills it in
  // by a component's id.
  engine::Ref<engine::Collider> target;
  // Ties the key used in the scene file to the member and marks the field as required.
  static void reflect(engine::Fields<Holder>& f) { f.field("target", &Holder::target, engine::Required); }
};

class SceneFileTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The names used as component types in the scene files have to be registered before a scene is
    // loaded, the test's own type included.
    engine::registerPhysicsTypes();
    engine::types().component<Holder>("Holder");
    std::filesystem::create_directories(dir / "Scenes");
  }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before a test loads the scene.
  void write(const std::string& name, const std::string& json) { std::ofstream(dir / "Scenes" / name) << json; }

  test_support::TempDir dir;
  // Built from the directory's path, so it must stay declared after it; being later, it is also
  // destroyed first, while the directory object still exists.
  engine::World world{dir.path()};
};

TEST_F(SceneFileTest, LoadsEveryPhysicsComponentWithItsFields) {
  write("Arena.json", R"({"objects": [
    {"name": "Ground", "layer": 3, "components": [
      {"type": "BoxCollider", "id": "floor", "fields": {"size": [10, 1, 10], "center": [0, -0.5, 0]}}]},
    {"name": "Zone", "components": [{"type": "SphereCollider", "fields": {"radius": 2, "isTrigger": true}}]},
    {"name": "Pillar", "components": [
      {"type": "CapsuleCollider", "fields": {"radius": 0.25, "height": 3, "direction": "Z"}},
      {"type": "CapsuleCollider", "fields": {"direction": 0}}]},
    {"name": "Player", "components": [{"type": "CharacterController",
      "fields": {"radius": 0.4, "height": 1.8, "center": [0, 0.9, 0], "slopeLimit": 30}}]},
    {"name": "Crate", "components": [{"type": "Rigidbody",
      "fields": {"mass": 2, "drag": 0.5, "isKinematic": true, "useGravity": false}}]},
    {"name": "Canvas", "components": [{"type": "BoxCollider2D", "enabled": false,
      "fields": {"size": [4, 3], "offset": [1, 0], "isTrigger": true}}]},
    {"name": "Keeper", "components": [{"type": "Holder", "fields": {"target": "floor"}}]}
  ]})");
  // Capturing starts before the load so that whatever loading reports is seen.
  engine::LogCapture log;
  ASSERT_TRUE(world.loadScene("Scenes/Arena.json"));
  // Checking both levels means a key that loads with only a warning fails the test too.
  EXPECT_TRUE(log.texts(engine::LogLevel::Error).empty());
  EXPECT_TRUE(log.texts(engine::LogLevel::Warning).empty());

  auto* floor = world.findObject("Ground")->getComponent<engine::BoxCollider>();
  EXPECT_EQ(floor->size, glm::vec3(10, 1, 10));
  EXPECT_EQ(floor->center, glm::vec3(0, -0.5f, 0));
  // The layer is written on the object in the file, and the collider reads it from there.
  EXPECT_EQ(floor->layer(), 3);
  auto* zone = world.findObject("Zone")->getComponent<engine::SphereCollider>();
  EXPECT_FLOAT_EQ(zone->radius, 2);
  EXPECT_TRUE(zone->isTrigger);
  auto pillars = world.findObject("Pillar")->getComponents<engine::CapsuleCollider>();
  // Two components of the same type on one object must both load, and in file order, because the
  // checks below index them.
  ASSERT_EQ(pillars.size(), 2u);
  // The direction may be given by name or by number: "Z" here, and 0 for X in the second capsule.
  EXPECT_EQ(pillars[0]->direction, engine::CapsuleDirection::Z);
  EXPECT_FLOAT_EQ(pillars[0]->height, 3);
  EXPECT_EQ(pillars[1]->direction, engine::CapsuleDirection::X);
  auto* player = world.findObject("Player")->getComponent<engine::CharacterController>();
  EXPECT_FLOAT_EQ(player->radius, 0.4f);
  EXPECT_FLOAT_EQ(player->height, 1.8f);
  EXPECT_EQ(player->center, glm::vec3(0, 0.9f, 0));
  EXPECT_FLOAT_EQ(player->slopeLimit, 30);
  auto* crate = world.findObject("Crate")->getComponent<engine::Rigidbody>();
  EXPECT_FLOAT_EQ(crate->mass, 2);
  EXPECT_FLOAT_EQ(crate->drag, 0.5f);
  EXPECT_TRUE(crate->isKinematic);
  EXPECT_FALSE(crate->useGravity);
  auto* canvas = world.findObject("Canvas")->getComponent<engine::BoxCollider2D>();
  EXPECT_EQ(canvas->size, glm::vec2(4, 3));
  EXPECT_EQ(canvas->offset, glm::vec2(1, 0));
  EXPECT_TRUE(canvas->isTrigger);
  // In the file this key sits beside the fields, not among them, as it belongs to the component
  // itself.
  EXPECT_FALSE(canvas->enabled());
  // The id was given to a component on another object. The reference must lead to that very
  // collider, not to a copy with equal values.
  EXPECT_EQ(world.findObject("Keeper")->getComponent<Holder>()->target.get(), floor);
}

TEST_F(SceneFileTest, BadValuesNameTheFileObjectComponentAndField) {
  write("Bad.json", R"({"objects": [
    {"name": "Pillar", "components": [{"type": "CapsuleCollider", "fields": {"direction": "W", "radius": "big"}}]}
  ]})");
  engine::LogCapture log;
  world.loadScene("Scenes/Bad.json");
  const auto errors = log.texts(engine::LogLevel::Error);
  // Both bad fields must be reported, so the first error does not end the reading of the
  // component. The count is asserted because the errors are indexed below.
  ASSERT_EQ(errors.size(), 2u);
  // The message has to give the whole path from file to field, and the error for the direction has
  // to come first.
  EXPECT_NE(errors[0].find("Scenes/Bad.json: object 'Pillar', component 'CapsuleCollider', field 'direction'"),
            std::string::npos)
      << errors[0];
  EXPECT_NE(errors[1].find("field 'radius'"), std::string::npos) << errors[1];
  EXPECT_NE(world.findObject("Pillar"), nullptr) << "the rest of the scene still loads";
}

TEST_F(SceneFileTest, ACapsuleDirectionOutOfRangeIsReportedOnceAndTakenAsY) {
  write("Odd.json", R"({"objects": [
    {"name": "Pillar", "components": [{"type": "CapsuleCollider", "fields": {"direction": 7, "height": 4}}]}
  ]})");
  engine::LogCapture log;
  // Unlike an unknown name, 7 is a readable number, so the load itself succeeds and the value is
  // rejected only when the shape is used.
  ASSERT_TRUE(world.loadScene("Scenes/Odd.json"));
  const auto* pillar = world.findObject("Pillar")->getComponent<engine::CapsuleCollider>();
  // Several steps, and the bounds query after them, meet the same bad value again, which is what
  // makes the single report below worth checking.
  for (int i = 0; i < 3; ++i) world.step(0.02f);
  // Half of the height 4 lies along y, which shows that the fallback axis was really used; along X
  // or Z this extent would be the radius.
  EXPECT_NEAR(pillar->bounds().extents.y, 2.0f, 1e-6f);
  EXPECT_EQ(log.count("PHYSICS: CapsuleCollider on 'Pillar' has direction 7; expected 0 (X), 1 (Y) or 2 (Z); using Y"),
            1);
}

}  // namespace
