// The sway: a few incommensurate sines, fading out with the square of the time left, so every
// run with the same clock shakes the same.
#include "engine/render/camera_shake.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

void CameraShake::shake(float strength) {
  strength = std::clamp(strength, 0.0f, 4.0f);
  const double now = world().clock().time;
  // What is left falls linearly with time: a shake of strength 1 is worth 0.5 at half its length,
  // so 0.4 is ignored and 0.6 starts over.
  const float left = shaking(now) ? strength_ * static_cast<float>(1.0 - (now - started_) / length_) : 0.0f;
  if (strength <= left) return;
  started_ = now;
  strength_ = strength;
  // The square root makes strength 4 last twice as long as strength 1, not four times. The minimum
  // keeps the divisions by length_ defined when seconds is 0.
  length_ = std::max(0.01f, seconds * std::sqrt(strength));
}

bool CameraShake::shaking(double now) const { return strength_ > 0.0f && now >= started_ && now < started_ + length_; }

glm::mat4 CameraShake::viewOffset(double now) const {
  if (!shaking(now)) return glm::mat4(1.0f);
  const auto t = static_cast<float>(now - started_);
  const float fade = 1.0f - t / length_;
  const float s = strength_ * fade * fade;
  const float w = 6.2831853f * frequency * t;
  // The weights on each axis add up to 1, so the sway never exceeds amplitude * s on either axis.
  const glm::vec3 sway(std::sin(w) * 0.8f + std::sin(w * 2.3f + 1.0f) * 0.2f,
                       std::sin(w * 1.3f + 2.0f) * 0.7f + std::sin(w * 3.1f) * 0.3f, 0.0f);
  const glm::mat4 moved = glm::translate(glm::mat4(1.0f), sway * (amplitude * s));
  // The roll is multiplied in after the translation, so points are rolled first and then moved,
  // and the sway's direction does not turn with the roll.
  return glm::rotate(moved, glm::radians(roll * s * std::sin(w * 0.7f + 0.5f)), glm::vec3(0, 0, 1));
}

glm::mat4 shakeOffset(const Camera& camera, double now) {
  const auto* shake = camera.getComponent<CameraShake>();
  // A disabled shake counts as none, even while its time is still running.
  return shake && shake->enabled() ? shake->viewOffset(now) : glm::mat4(1.0f);
}

void CameraShake::reflect(Fields<CameraShake>& f) {
  f.field("amplitude", &CameraShake::amplitude)
      .field("roll", &CameraShake::roll)
      .field("seconds", &CameraShake::seconds)
      .field("frequency", &CameraShake::frequency);
  f.op("Shake", &CameraShake::shake);
}

}  // namespace engine
