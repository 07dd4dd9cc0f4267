// An on-screen joystick: its own rect is the background, `handle` the knob inside it. While a
// press that began on it is held, Direction() is the pointer's offset from the centre over
// the background's half size (per axis), at most 1 long; zero inside deadZone and on release.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"

#include <glm/vec2.hpp>

namespace engine {

class UIRect;

class Joystick : public Component, public PointerHandler {
 public:
  Ref<UIRect> handle;
  float handleRange = 1.0f;  // how far the knob travels, in background half sizes
  float deadZone = 0.0f;

  glm::vec2 Direction() const { return input_; }
  float horizontal() const { return input_.x; }
  float vertical() const { return input_.y; }

  bool acceptsPointer() const override;
  void onPointerDown(glm::vec2 screen) override { track(screen); }
  void onDrag(glm::vec2 screen) override { track(screen); }
  void onPointerUp(glm::vec2) override { release(); }

  void onEnable() override;
  void onDisable() override { release(); }

  static void reflect(Fields<Joystick>& f);

 private:
  void track(glm::vec2 screen);
  void release();
  void placeHandle();

  glm::vec2 input_{0.0f};
};

}  // namespace engine
