// Forwards the scene's on-screen joystick direction, each frame, to a listener on its object.
#pragma once

#include "engine/core/component.h"

class IInputListener;

namespace engine {
class Joystick;
}

class JoystickInput : public engine::Component {
 public:
  void onAwake() override;
  void onUpdate() override;

 private:
  IInputListener* listener() const;

  // The listener is a component of this object; kept as a handle so its destruction is seen.
  engine::Ref<engine::Component> inputListener;
  engine::Ref<engine::Joystick> joystick;
};
