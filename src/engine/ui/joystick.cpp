// Joystick direction and the knob's position.
#include "engine/ui/joystick.h"

#include "engine/core/object.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_rect.h"

#include <glm/geometric.hpp>

namespace engine {

// Turns a pointer position into a direction and moves the knob to match. Press and drag both go
// through track, which stores the direction in input_, while release and disabling reset it to
// zero; placeHandle then derives the knob's position from input_ alone.
bool Joystick::acceptsPointer() const { return isActiveAndEnabled() && CanvasGroup::on(object()).interactable; }

void Joystick::onEnable() { world().service<EventSystem>(); }

void Joystick::track(glm::vec2 screen) {
  UIRect* background = getComponent<UIRect>();
  if (!background) return;
  const Rect area = background->screenRect();
  const glm::vec2 half = area.size() * 0.5f;
  // Avoids dividing by zero below; the previous direction stays.
  if (half.x <= 0.0f || half.y <= 0.0f) return;
  glm::vec2 offset = (screen - area.center()) / half;
  const float length = glm::length(offset);
  // Only offsets outside the unit circle are shortened: on a 200 x 100 background, a pointer (100,
  // 50) from the centre gives (1, 1), cut to about (0.71, 0.71).
  if (length > 1.0f) offset /= length;
  // Values past the dead zone are not rescaled: with 0.2, a length of 0.19 gives zero but 0.21
  // stays 0.21.
  input_ = length < deadZone ? glm::vec2(0.0f) : offset;
  placeHandle();
}

void Joystick::release() {
  input_ = glm::vec2(0.0f);
  placeHandle();
}

// The knob is expected to be anchored at the background's centre.
void Joystick::placeHandle() {
  UIRect* knob = handle.get();
  UIRect* background = getComponent<UIRect>();
  if (!knob || !background) return;
  knob->setAnchoredPosition(input_ * background->size() * 0.5f * handleRange);
}

void Joystick::reflect(Fields<Joystick>& f) {
  f.field("handle", &Joystick::handle);
  f.field("handleRange", &Joystick::handleRange);
  f.field("deadZone", &Joystick::deadZone);
}

}  // namespace engine
