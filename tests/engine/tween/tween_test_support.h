// Shared pieces of the tween tests: a fadeable and a tintable component, and a world stepped in
// even frames.
#pragma once

#include "engine/core/alpha_target.h"
#include "engine/core/color_target.h"
#include "engine/core/component.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"

namespace tween_test {

class Fader : public engine::Component, public engine::AlphaTarget {
 public:
  float value = 1.0f;
  float alpha() const override { return value; }
  void setAlpha(float a) override { value = a; }
  static void reflect(engine::Fields<Fader>& f) { f.field("alpha", &Fader::value); }
};

class Tinter : public engine::Component, public engine::ColorTarget {
 public:
  glm::vec4 value{1.0f};
  glm::vec4 currentColor() const override { return value; }
  void setCurrentColor(glm::vec4 c) override { value = c; }
  static void reflect(engine::Fields<Tinter>&) {}
};

inline void run(engine::World& world, int frames, float dt) {
  for (int i = 0; i < frames; ++i) world.step(dt);
}

}  // namespace tween_test
