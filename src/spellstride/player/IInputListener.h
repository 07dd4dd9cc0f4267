// Receives an on-screen joystick's direction; nothing in the game implements it yet.
#pragma once

#include <glm/vec2.hpp>

class IInputListener {
 public:
  virtual ~IInputListener() = default;
  virtual void SetInput(glm::vec2 input) = 0;
};
