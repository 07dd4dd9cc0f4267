// Control states and their tint.
#include "engine/ui/selectable.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"

namespace engine {

// Derives one of four states from the control's own availability and the pointer, and puts the
// matching tint on a graphic. The event system drives updateState; the graphic's colour is left
// alone, so each tint simply replaces the last one.
bool Selectable::isInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::on(object()).interactable;
}

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return getComponent<Graphic>();
}

void Selectable::updateState(bool hovered, bool pressed) {
  // Disabled wins over the pointer, and a press whose pointer has slid off the control falls
  // through to Normal.
  if (!isInteractable())
    state_ = SelectionState::Disabled;
  else if (pressed && hovered)
    state_ = SelectionState::Pressed;
  else if (hovered)
    state_ = SelectionState::Highlighted;
  else
    state_ = SelectionState::Normal;
  applyTint();
}

void Selectable::applyTint() {
  Graphic* g = graphic();
  if (!g) return;
  // The order must match SelectionState, whose value is the index.
  const std::array<glm::vec4, 4> tints{colors.normalColor, colors.highlightedColor, colors.pressedColor,
                                       colors.disabledColor};
  g->tint = tints[static_cast<std::size_t>(state_)] * colors.colorMultiplier;
}

void Selectable::onEnable() {
  world().service<EventSystem>();
  updateState(false, false);
}

// Sets the state directly, since updateState could pick Disabled through its isInteractable test.
void Selectable::onDisable() {
  state_ = SelectionState::Normal;
  applyTint();
}

}  // namespace engine
