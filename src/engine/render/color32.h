// One 8-bit RGBA pixel, and the conversions to and from float colours in 0..1.
#pragma once

#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  bool operator==(const Color32&) const = default;

  // Each channel clamped to 0..1, scaled by 255 and rounded half to even, as the
  // drawing code expects from the engine it was written for.
  static Color32 from(glm::vec4 c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
  glm::vec4 toColor() const { return glm::vec4(r, g, b, a) / 255.0f; }

 private:
  static std::uint8_t channel(float v) {
    const float clamped = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::nearbyint(clamped * 255.0f));
  }
};

}  // namespace engine
