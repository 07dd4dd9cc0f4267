// A scene's sky, fog and light, so levels can differ. The renderer reads the first active one;
// without one it draws with the defaults below.
#pragma once

#include "engine/core/component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class RenderSettings : public Component {
 public:
  glm::vec4 skyTop{0.53f, 0.74f, 0.92f, 1.0f};      // straight up
  glm::vec4 skyHorizon{0.53f, 0.74f, 0.92f, 1.0f};  // and below the horizon
  glm::vec4 fogColor{0.53f, 0.74f, 0.92f, 1.0f};
  float fogStart = 0.0f;                         // metres from the camera where fog begins ...
  float fogEnd = 0.0f;                           // ... and hides everything; no fog when not beyond fogStart
  glm::vec3 lightDirection{-0.4f, 0.9f, -0.5f};  // towards the light
  glm::vec4 lightColor{0.6f, 0.6f, 0.6f, 1.0f};
  glm::vec4 ambientSky{0.45f, 0.45f, 0.45f, 1.0f};     // ambient on faces turned up ...
  glm::vec4 ambientGround{0.45f, 0.45f, 0.45f, 1.0f};  // ... and down
  float rim = 0.0f;  // light on edges seen side-on, to lift figures off the ground behind them

  static void reflect(Fields<RenderSettings>& f);
};

}  // namespace engine
