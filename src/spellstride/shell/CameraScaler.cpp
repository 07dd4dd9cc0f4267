// The field-of-view rule.
#include "spellstride/shell/CameraScaler.h"

#include "engine/core/reflect_json.h"

#include <cmath>

#include "engine/core/world.h"
#include "spellstride/core/Logger.h"

// Halves the angle, scales its tangent by height over width and doubles the result, because it is
// the tangents of the half angles that follow the screen's proportions, not the angles. For 90
// degrees on 1920 x 1080: tan 45 is 1, times 0.5625, and the arctangent 29.4 doubles to about
// 58.7. `horizontal` must stay below 180 and `width` above zero; ScaleCamera checks the screen's
// size first.
float CameraScaler::VerticalFieldOfView(float horizontal, float width, float height) {
  constexpr float kDegToRad = 0.017453292f;
  constexpr float kRadToDeg = 57.29578f;
  return 2.0f * std::atan(std::tan(horizontal * 0.5f * kDegToRad) * height / width) * kRadToDeg;
}

void CameraScaler::onAwake() {
  if (engine::VirtualCamera* vcam = getComponent<engine::VirtualCamera>()) cam = vcam->ref<engine::VirtualCamera>();
  ScaleCamera();
}

void CameraScaler::ScaleCamera() {
  engine::VirtualCamera* vcam = cam.get();
  if (!vcam) return;
  const engine::Screen& screen = world().screen();
  // A screen without area (a minimised window) has no shape to fit.
  if (screen.width <= 0 || screen.height <= 0) {
    Logger::LogWarnning(*this, "the screen has no area; the field of view is left as it is");
    return;
  }
  vcam->lens.fieldOfView =
      VerticalFieldOfView(scale, static_cast<float>(screen.width), static_cast<float>(screen.height));
}

void CameraScaler::reflect(engine::Fields<CameraScaler>& f) { f.field("scale", &CameraScaler::scale); }
