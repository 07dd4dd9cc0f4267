// The virtual camera rig: choosing the live camera, follow and aim, damping, and the extension hook.
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/camera_brain.h"
#include "engine/render/virtual_camera.h"
#include "engine/render/virtual_camera_extension.h"
#include "expect_near.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

using engine::CameraState;
using engine::PipelineStage;
using engine::VirtualCamera;
using test_support::expectNear;

// Clamps x after the body stage, sets the lens at the end, and writes down what it saw.
class Adjuster : public engine::VirtualCameraExtension {
 public:
  // Steps a small world holding a real camera, its brain and a player, and checks where the camera
  // ends up, which way it faces and what lens it gets. Tests set up virtual cameras that follow
  // the player, move the player or switch cameras, then step the world, since the results are read
  // from the camera object only after a step. An extension that records and alters the state at
  // each pipeline stage shows the order of the stages and how a change in one carries into the
  // next.
  struct Seen {
    PipelineStage stage;
    glm::vec3 position;
    float deltaTime;
  };
  std::vector<Seen> seen;
  // The defaults leave the state alone: x stays well below 1e9 in these scenes, and a field of
  // view that isn't above zero is not applied.
  float maxX = 1e9f;
  float finalFov = -1.0f;
  bool fail = false;

  void postPipelineStageCallback(VirtualCamera&, PipelineStage stage, CameraState& state, float dt) override {
    if (fail) throw std::runtime_error("adjuster broke");
    // The state is recorded before this stage's own change, so the Body entry holds the unclamped
    // position and the clamp first shows in the Aim entry.
    seen.push_back({stage, state.position, dt});
    if (stage == PipelineStage::Body) state.position.x = std::min(state.position.x, maxX);
    if (stage == PipelineStage::Finalize && finalFov > 0.0f) state.lens.fieldOfView = finalFov;
  }
};

struct CameraRigTest : ::testing::Test {
  // The world must stay the first member: the references below are initialised from it in the
  // order they are declared.
  engine::World world;
  engine::Object& cameraObject = world.createObject("Main Camera");
  engine::Camera& camera = cameraObject.addComponent<engine::Camera>();
  engine::CameraBrain& brain = cameraObject.addComponent<engine::CameraBrain>();
  engine::Object& player = world.createObject("Player");

  VirtualCamera& addVcam(const std::string& name, int priority) {
    auto& v = world.createObject(name).addComponent<VirtualCamera>();
    v.priority = priority;
    v.Follow = player.ref();
    v.LookAt = player.ref();
    v.followOffset = {0, 2, -6};
    // Without damping the camera reaches its place in a single step, so tests can expect exact
    // positions.
    v.damping = glm::vec3(0.0f);
    return v;
  }
  void step(float dt = 1.0f / 60.0f) { world.step(dt); }
};

TEST_F(CameraRigTest, BrainTakesTheHighestPriorityLiveCamera) {
  auto& low = addVcam("Low", 10);
  auto& high = addVcam("High", 20);
  // The offset and lens differ from Low's, so position and field of view each show which virtual
  // camera is driving.
  high.followOffset = {0, 5, -1};
  high.lens.fieldOfView = 40.0f;
  step();
  EXPECT_EQ(brain.activeVirtualCamera(), &high);
  expectNear(cameraObject.transform().position(), {0, 5, -1});
  EXPECT_EQ(camera.fieldOfView, 40.0f);

  high.setEnabled(false);
  step();
  EXPECT_EQ(brain.activeVirtualCamera(), &low);
  expectNear(cameraObject.transform().position(), {0, 2, -6});
  EXPECT_EQ(camera.fieldOfView, 60.0f);

  auto& late = addVcam("Late", 10);  // equal priority: the one enabled last wins
  late.followOffset = {1, 1, 1};
  step();
  EXPECT_EQ(brain.activeVirtualCamera(), &late);
  late.object().setActive(false);
  step();
  EXPECT_EQ(brain.activeVirtualCamera(), &low);
}

TEST_F(CameraRigTest, FollowsWithTheOffsetAndLooksAtTheTarget) {
  auto& v = addVcam("Vcam", 10);
  player.transform().setLocalPosition({3, 0, 20});
  step();
  // The player's position plus the offset: (3, 0, 20) + (0, 2, -6). The view direction is the
  // offset reversed, (0, -2, 6), normalised.
  expectNear(cameraObject.transform().position(), {3, 2, 14});
  expectNear(cameraObject.transform().forward(), glm::normalize(glm::vec3(0, -2, 6)));

  v.Follow = nullptr;
  v.LookAt = nullptr;
  player.transform().setLocalPosition({3, 0, 40});
  step();
  expectNear(cameraObject.transform().position(), {3, 2, 14});  // released: stays where it was
  expectNear(cameraObject.transform().forward(), glm::normalize(glm::vec3(0, -2, 6)));
}

TEST_F(CameraRigTest, DampingSnapsOnTheFirstFrameThenClosesTheGapGradually) {
  auto& v = addVcam("Vcam", 10);
  // Only z is damped, so after the player's move x should arrive at once while z lags behind.
  v.damping = {0.0f, 0.0f, 1.0f};
  step(0.1f);
  expectNear(cameraObject.transform().position(), {0, 2, -6});
  player.transform().setLocalPosition({4, 0, 10});
  step(0.1f);
  // The factor is ln 100, so a damping time of 1 second leaves e^-4.605 = 1% of the gap. One step
  // of 0.1 s closes about 0.369 of it, taking z from -6 to about -2.31 on its way to 4.
  const float share = 1.0f - std::exp(-4.60517f * 0.1f);  // 99% of a gap within the damping time
  expectNear(cameraObject.transform().position(), {4, 2, -6 + 10 * share});
  // Nine more steps make ten, a full second in all, so 1% of the gap of 10 remains: z is about
  // 3.9, just within the tolerance.
  for (int i = 0; i < 9; ++i) step(0.1f);
  EXPECT_NEAR(cameraObject.transform().position().z, 4.0f, 10 * 0.01f + 1e-3f);
}

TEST_F(CameraRigTest, ExtensionsHearEveryStageInOrderAndChangeTheResult) {
  auto& v = addVcam("Vcam", 10);
  auto& adjuster = v.object().addComponent<Adjuster>();
  adjuster.maxX = 2.0f;
  adjuster.finalFov = 90.0f;
  auto& idle = v.object().addComponent<Adjuster>();
  idle.setEnabled(false);
  // With no x offset the body stage puts the camera at x = 5, beyond the limit of 2, so the clamp
  // has something to do.
  player.transform().setLocalPosition({5, 0, 0});
  step(0.25f);

  ASSERT_EQ(adjuster.seen.size(), 4u);
  const PipelineStage order[] = {PipelineStage::Body, PipelineStage::Aim, PipelineStage::Noise,
                                 PipelineStage::Finalize};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(adjuster.seen[i].stage, order[i]);
    EXPECT_EQ(adjuster.seen[i].deltaTime, 0.25f);
  }
  EXPECT_EQ(adjuster.seen[0].position.x, 5.0f) << "the body stage's raw result";
  EXPECT_EQ(adjuster.seen[1].position.x, 2.0f) << "later stages see the clamp";
  EXPECT_TRUE(idle.seen.empty());

  expectNear(cameraObject.transform().position(), {2, 2, -6});
  // Aim ran after the clamp, so the camera turns right towards the player at x = 5.
  expectNear(cameraObject.transform().forward(), glm::normalize(glm::vec3(3, -2, 6)));
  EXPECT_EQ(camera.fieldOfView, 90.0f);
  EXPECT_EQ(v.lens.fieldOfView, 60.0f) << "the vcam's own lens is not rewritten";

  // An extension added later is heard from its first frame on.
  auto& late = v.object().addComponent<Adjuster>();
  // Each frame adds four entries, one for each stage: the late extension has its four at once, and
  // the first goes from 4 to 8.
  step(0.25f);
  EXPECT_EQ(late.seen.size(), 4u);
  EXPECT_EQ(adjuster.seen.size(), 8u);
}

TEST_F(CameraRigTest, AFailingExtensionIsLoggedAndTheCameraStillMoves) {
  // The capture has to exist before the step that makes the extension throw.
  engine::LogCapture log;
  auto& v = addVcam("Vcam", 10);
  v.object().addComponent<Adjuster>().fail = true;
  player.transform().setLocalPosition({0, 0, 10});
  step();
  EXPECT_TRUE(log.contains("adjuster broke"));
  // The extension throws before it touches the state, so this is the plain follow result, 10 - 6 =
  // 4 along z.
  expectNear(cameraObject.transform().position(), {0, 2, 4});
}

}  // namespace
