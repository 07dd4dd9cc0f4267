// Keeps the same width of the level on every screen: sets the virtual camera's vertical
// field of view from a fixed horizontal one and the screen's shape, once, on creation.
#pragma once

#include "engine/core/component.h"
#include "engine/render/virtual_camera.h"

class CameraScaler : public engine::Component {
 public:
  float scale = 90.0f;  // the horizontal field of view to keep, degrees
  engine::Ref<engine::VirtualCamera> cam;

  // The vertical field of view, in degrees, that shows `horizontal` degrees across a
  // width x height screen; single precision throughout, as the lens stores it.
  static float VerticalFieldOfView(float horizontal, float width, float height);

  void onAwake() override;

  static void reflect(engine::Fields<CameraScaler>& f);

 private:
  void ScaleCamera();
};
