// The base of the pointer-driven controls (button, drop-down, input field): the interactable
// flag and the colour tint of the target graphic for normal, highlighted, pressed and disabled.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/color_block.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

#include <array>
#include <string_view>

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // when unset, the graphic on the same object
  ColorBlock colors;

  // Its own flag, the canvas groups above it, and being active and enabled.
  bool isInteractable() const;
  bool acceptsPointer() const override { return isInteractable(); }
  SelectionState currentState() const { return state_; }

  // The event system reports each frame whether the pointer is over it and pressing it.
  void updateState(bool hovered, bool pressed);

  void onEnable() override;
  void onDisable() override;

 protected:
  template <class T>
  static void reflectSelectable(Fields<T>& f) {
    f.field("interactable", &Selectable::interactable);
    f.field("targetGraphic", &Selectable::targetGraphic);
    f.field("colors", &Selectable::colors);
  }

 private:
  Graphic* graphic() const;
  void applyTint();

  SelectionState state_ = SelectionState::Normal;
};

}  // namespace engine
