// On the press's own frame the event system has not routed it yet, so the control under the
// pointer decides; later frames ask the event system which control took the press.
#include "spellstride/gesture/UiPointer.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "spellstride/core/GamePause.h"
#include "spellstride/gesture/KeepsPress.h"

bool UiPointer::Owns(engine::World& world) {
  if (GamePause::IsPaused(world)) return true;
  const engine::InputState& input = world.input();
  const bool pressStarts =
      input.pointerPressed || (input.touchCount > 0 && input.touch0.phase == engine::TouchPhase::Began);
  const engine::Component* control = pressStarts ? engine::EventSystem::controlUnderPointer(world)
                                                 : world.service<engine::EventSystem>().pressedControl();
  return control && control->object().getComponent<KeepsPress>();
}
