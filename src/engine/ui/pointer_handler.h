// What the event system calls on a control under the pointer. A press is delivered to the
// nearest handler at or above the topmost graphic; a click needs the release over the same one.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // False while the control ignores the pointer (not interactable); it still blocks what lies behind.
  virtual bool acceptsPointer() const = 0;
  virtual void onPointerDown(glm::vec2 /*screen*/) {}
  virtual void onDrag(glm::vec2 /*screen*/) {}
  virtual void onPointerUp(glm::vec2 /*screen*/) {}
  virtual void onPointerClick(glm::vec2 /*screen*/) {}
};

}  // namespace engine
