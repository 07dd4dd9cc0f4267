// Joystick forwarding; without a listener or a joystick it stays silent.
#include "spellstride/player/JoystickInput.h"

#include "engine/core/world.h"
#include "engine/ui/joystick.h"
#include "spellstride/player/IInputListener.h"

// Finds both ends once, at awake: the first live component here that implements IInputListener and
// the first Joystick in the world. Updates then only forward between them.
void JoystickInput::onAwake() {
  for (const auto& c : object().components())
    if (c->alive() && dynamic_cast<IInputListener*>(c.get())) {
      inputListener = c->ref();
      break;
    }
  if (auto* found = world().findFirst<engine::Joystick>()) joystick = found->ref<engine::Joystick>();
}

// The handle is typed as Component, so the interface is recovered by a cast; null stays null.
IInputListener* JoystickInput::listener() const { return dynamic_cast<IInputListener*>(inputListener.get()); }

void JoystickInput::onUpdate() {
  auto* target = listener();
  if (!target || !joystick) return;
  target->SetInput(joystick->Direction());
}
