// A short shake of what a camera shows: an offset a renderer puts in front of the camera's view,
// after the rig has placed it. The camera's transform is never moved, so the rig, the listener
// and every screen-to-world question see the unshaken camera.
#pragma once

#include "engine/core/component.h"

#include <glm/mat4x4.hpp>

namespace engine {

class Camera;

class CameraShake : public Component {
 public:
  float amplitude = 0.12f;  // world units of sideways and upward sway at full strength
  float roll = 0.8f;        // degrees of roll at full strength
  float seconds = 0.35f;    // how long a shake of strength 1 lasts
  float frequency = 18.0f;  // sways per second

  // A stronger shake replaces a weaker one still running; a weaker one leaves it be.
  void shake(float strength);
  // The view-space offset at game time `now`: identity once the shake is over.
  glm::mat4 viewOffset(double now) const;
  bool shaking(double now) const;

  static void reflect(Fields<CameraShake>& f);

 private:
  double started_ = 0.0;
  float strength_ = 0.0f;
  float length_ = 0.0f;
};

// The view offset of the camera's own shake at `now`, identity when it has none.
glm::mat4 shakeOffset(const Camera& camera, double now);

}  // namespace engine
