// What a virtual camera computes each frame and hands to the real camera: pose and lens.
#pragma once

#include "engine/core/reflect.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <string_view>

namespace engine {

// The rig's per-frame pipeline, in order; extensions hear about each stage once it is done.
enum class PipelineStage { Body, Aim, Noise, Finalize };

inline std::array<std::string_view, 4> enumNames(PipelineStage) { return {"Body", "Aim", "Noise", "Finalize"}; }

struct LensSettings {
  float fieldOfView = 60.0f;  // vertical, degrees
  float orthographicSize = 5.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  static void reflect(Fields<LensSettings>& f);
};

struct CameraState {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  LensSettings lens;
};

}  // namespace engine
