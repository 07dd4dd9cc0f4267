// The UI's pointer and keyboard routing, once per frame in the late step: a press goes to the
// control under the pointer (through UIRaycaster), a release to the control that took the press,
// a click when both happened on the same control; typing goes to the focused input field.
// isPointerOverUi() tells game code whether the pointer is on UI this frame, so that, for
// example, a press on a button does not also start a stroke on the drawing canvas.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/service.h"

#include <glm/vec2.hpp>

namespace engine {

class Component;
class Dropdown;
class InputField;
class World;

class EventSystem : public Service {
 public:
  // For the running world (false when there is none).
  static bool isPointerOverUi();
  static bool isPointerOverUi(World& world);

  void lateStep(World& world) override;

  // The control a press at the pointer would go to now (none over an open list or a graphic
  // without a control); the UI is laid out first.
  static Component* controlUnderPointer(World& world);
  // The control that took the press that is down now, or that a release ends this frame.
  Component* pressedControl() const { return pressed_.get(); }

  InputField* focused() const;
  // Moves the focus; the field that loses it ends its edit.
  void focus(InputField* field);
  // A field going away loses the focus without ending an edit.
  void forget(InputField& field);

 private:
  // What the pointer is on: a control (or a graphic without one), or an open list (a row or its
  // screen-wide blocker).
  struct Target {
    Component* handler = nullptr;
    int row = -1;
    bool overUI = false;
  };
  // The UI must have been laid out this frame.
  static Target targetAt(World& world, glm::vec2 screen, Dropdown* open);
  static Dropdown* expandedDropdown(World& world);

  void press(const Target& hit, Dropdown* open, glm::vec2 screen);
  void release(const Target& hit, glm::vec2 screen);
  void refreshStates(World& world, const Target& hit, bool hovering);

  Ref<Component> pressed_;
  int pressedRow_ = -1;
  Ref<InputField> focused_;
};

}  // namespace engine
