// The camera shake: an offset for the picture only. The rig, the camera's transform and every
// screen-to-world answer stay exactly what they would be without it.
#include "engine/render/camera_shake.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/camera_brain.h"
#include "engine/render/virtual_camera.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_access.hpp>

namespace {

// A damped rig following a moving target, so the rig carries state from frame to frame.
struct Rig {
  // Declared first because members are built in declaration order, and the references below point
  // into this world.
  engine::World world;
  engine::Object& cameraObject = world.createObject("Main Camera");
  engine::Camera& camera = cameraObject.addComponent<engine::Camera>();
  engine::CameraBrain& brain = cameraObject.addComponent<engine::CameraBrain>();
  engine::CameraShake& shake = cameraObject.addComponent<engine::CameraShake>();
  engine::Object& target = world.createObject("Target");

  // The damping of 0.5 on each axis makes a frame's camera position depend on earlier frames, so a
  // disturbance in one frame would still show in later ones.
  Rig() {
    auto& v = world.createObject("Vcam").addComponent<engine::VirtualCamera>();
    v.Follow = target.ref();
    v.LookAt = target.ref();
    v.followOffset = {0, 6, -8};
    v.damping = {0.5f, 0.5f, 0.5f};
  }
  void step(int frame) {
    // x runs from 0 to 0.30 and jumps back every seven frames while z gains 0.1 a frame, so the
    // damped camera never comes to rest.
    target.transform().setLocalPosition({0.05f * static_cast<float>(frame % 7), 0.0f, 0.1f * static_cast<float>(frame)});
    world.step(1.0f / 60.0f);
  }
};

bool isIdentity(const glm::mat4& m) { return m == glm::mat4(1.0f); }

TEST(CameraShake, ShakingNeverChangesWhereTheRigPutsTheCameraOrWhatItSees) {
  // Both rigs get the same steps and differ only in the shake calls, which is why the comparisons
  // below can be exact.
  Rig still, shaken;
  for (int frame = 0; frame < 90; ++frame) {
    // Frames 30 and 31 ask for a shake twice in a row, so a second request arrives one frame after
    // the first.
    if (frame == 10 || frame == 30 || frame == 31) shaken.shake.shake(frame == 10 ? 1.0f : 3.0f);
    still.step(frame);
    shaken.step(frame);
    const engine::Transform& a = still.cameraObject.transform();
    const engine::Transform& b = shaken.cameraObject.transform();
    ASSERT_EQ(a.position(), b.position()) << "frame " << frame;
    ASSERT_EQ(a.rotation(), b.rotation()) << "frame " << frame;
    ASSERT_EQ(still.camera.fieldOfView, shaken.camera.fieldOfView);
    const engine::Ray r1 = still.camera.screenPointToRay({300, 700}), r2 = shaken.camera.screenPointToRay({300, 700});
    ASSERT_EQ(r1.origin, r2.origin);
    ASSERT_EQ(r1.direction, r2.direction);
  }
}

TEST(CameraShake, TheOffsetSwaysThenFadesToNothingAndAWeakerShakeDoesNotCutAStrongOne) {
  Rig rig;
  rig.step(0);
  // No step comes between reading this time and the first shake, so it also serves as that shake's
  // start.
  const double start = rig.world.clock().time;
  EXPECT_TRUE(isIdentity(engine::shakeOffset(rig.camera, start)));
  rig.shake.shake(1.0f);
  const glm::mat4 early = engine::shakeOffset(rig.camera, start + 0.03);
  EXPECT_FALSE(isIdentity(early));
  // Column 3 of the matrix holds its translation, so this is the distance the picture is moved.
  const float sway = glm::length(glm::vec3(glm::column(early, 3)));
  EXPECT_GT(sway, 0.0f);
  EXPECT_LE(sway, rig.shake.amplitude * 1.5f);
  EXPECT_TRUE(isIdentity(engine::shakeOffset(rig.camera, start + rig.shake.seconds + 0.01)));

  rig.shake.shake(4.0f);
  rig.step(1);
  rig.shake.shake(0.5f);  // a small hit during a big one
  // The strength 1 shake above was over just after `seconds`. Still shaking at 1.9 times that
  // shows that the strength 4 shake lasts longer and that the weak one did not replace it.
  EXPECT_TRUE(rig.shake.shaking(start + rig.shake.seconds * 1.9));
  // Switching the component off drops the offset at once, even at a time inside the running shake.
  rig.shake.setEnabled(false);
  EXPECT_TRUE(isIdentity(engine::shakeOffset(rig.camera, start + 0.05)));
}

}  // namespace
