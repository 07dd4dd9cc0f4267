// Routing pointer presses, releases, clicks and typing to the UI controls.
#include "engine/ui/event_system.h"

#include "engine/core/world.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/ui/ui_rect.h"

namespace engine {

bool EventSystem::isPointerOverUi() {
  World* world = World::current();
  return world && isPointerOverUi(*world);
}

// Lays the UI out first so the hit test uses current rects. An expanded drop-down makes the answer
// true for any point on the screen.
bool EventSystem::isPointerOverUi(World& world) {
  UIRect::layoutAll(world);
  return targetAt(world, world.input().pointerPosition, expandedDropdown(world)).overUI;
}

// An open list catches the pointer everywhere, so no control counts as being under it.
Component* EventSystem::controlUnderPointer(World& world) {
  UIRect::layoutAll(world);
  Dropdown* open = expandedDropdown(world);
  return open ? nullptr : targetAt(world, world.input().pointerPosition, nullptr).handler;
}

// A list whose drop-down was disabled or deactivated is passed over, so it cannot go on blocking
// the rest of the UI.
Dropdown* EventSystem::expandedDropdown(World& world) {
  for (Dropdown* d : world.findAll<Dropdown>())
    if (d->isExpanded() && d->isActiveAndEnabled()) return d;
  return nullptr;
}

EventSystem::Target EventSystem::targetAt(World& world, glm::vec2 screen, Dropdown* open) {
  if (open) {
    const int row = open->optionAt(screen);
    // Off the rows there is no handler, yet the point still counts as over the UI, which keeps the
    // press from reaching what lies beneath.
    return {row >= 0 ? open : nullptr, row, true};
  }
  Graphic* hit = UIRaycaster::topmost(world, screen);
  if (!hit) return {};
  // Row -1 marks a hit that is not an option row. A graphic counts as UI whether or not a handler
  // is found for it.
  return {UIRaycaster::handlerFor(*hit), -1, true};
}

void EventSystem::lateStep(World& world) {
  // Layout first, so the transforms of UI elements are current for everyone who reads them.
  UIRect::layoutAll(world);
  const InputState& input = world.input();
  const glm::vec2 at = input.pointerPosition;
  Dropdown* open = expandedDropdown(world);
  // Taken once, before any handler runs, so press, release and hover all judge the same hit even
  // if the press closes the list.
  const Target hit = targetAt(world, at, open);
  // Press is handled before release, so a tap that begins and ends within one frame still becomes
  // a click.
  if (input.pointerPressed) press(hit, open, at);
  if (Component* held = pressed_.get();
      held && held->isActiveAndEnabled() && input.pointerHeld && !input.pointerPressed && pressedRow_ < 0)
    World::guarded(*held, [&] { dynamic_cast<PointerHandler&>(*held).onDrag(at); });
  if (input.pointerReleased) release(hit, at);
  // Comes after press(), so a field that has just lost the focus does not receive this frame's
  // typing.
  if (InputField* field = focused()) World::guarded(*field, [&] { field->receive(input); });
  // Without a mouse, the pointer hovers only while it is held down.
  refreshStates(world, hit, input.platform == InputPlatform::Desktop || input.pointerHeld);
}

void EventSystem::press(const Target& hit, Dropdown* open, glm::vec2 screen) {
  // Pressing anything but the field being edited ends the edit, as a tap beside a phone's text box does.
  if (InputField* field = focused(); field && hit.handler != field) focus(nullptr);
  pressed_.reset();
  pressedRow_ = -1;
  if (open) {
    if (hit.row >= 0) {
      pressed_ = open->ref();
      pressedRow_ = hit.row;
    } else {
      open->hide();  // the list's blocker eats the press
    }
    return;
  }
  auto* handler = dynamic_cast<PointerHandler*>(hit.handler);
  // The cast gives null for a null handler too, so a press on plain graphics or empty space ends
  // here with nothing held.
  if (!handler || !handler->acceptsPointer()) return;
  pressed_ = hit.handler->ref();
  World::guarded(*hit.handler, [&] { handler->onPointerDown(screen); });
}

void EventSystem::release(const Target& hit, glm::vec2 screen) {
  Component* target = pressed_.get();
  const int row = pressedRow_;
  // Cleared before the handlers run, so the press is already over whatever they do; `target` and
  // `row` keep what is still needed.
  pressed_.reset();
  pressedRow_ = -1;
  // A control switched off while held has already let go of the pointer.
  if (!target || !target->isActiveAndEnabled()) return;
  // All rows share the drop-down as their handler, so the row must match as well: pressing row 2
  // and releasing on row 3 selects nothing and leaves the list open.
  const bool sameTarget = hit.handler == target && hit.row == row;
  if (row >= 0) {
    if (sameTarget) World::guarded(*target, [&] { static_cast<Dropdown&>(*target).selectOption(row); });
    return;
  }
  auto& handler = dynamic_cast<PointerHandler&>(*target);
  // Sent wherever the release happens, so a control that got onPointerDown can let go. The click
  // needs the same target, and its state is checked again because onPointerUp may have destroyed
  // or disabled it.
  World::guarded(*target, [&] { handler.onPointerUp(screen); });
  if (sameTarget && target->alive() && handler.acceptsPointer())
    World::guarded(*target, [&] { handler.onPointerClick(screen); });
}

void EventSystem::refreshStates(World& world, const Target& hit, bool hovering) {
  Component* held = pressed_.get();
  for (Selectable* s : world.findAll<Selectable>()) {
    // A pointer over an option row does not count as hovering over the drop-down itself.
    const bool hovered = hovering && hit.handler == s && hit.row < 0;
    s->updateState(hovered, held == s);
  }
}

InputField* EventSystem::focused() const { return focused_.get(); }

void EventSystem::focus(InputField* field) {
  InputField* previous = focused();
  if (previous == field) return;
  // The new focus is stored before the old field's endEdit(), so code run from there already sees
  // the change.
  focused_ = field ? field->ref<InputField>() : Ref<InputField>();
  if (previous) World::guarded(*previous, [&] { previous->endEdit(); });
}

// Drops the focus without calling endEdit(), and leaves it alone when another field has it.
void EventSystem::forget(InputField& field) {
  if (focused() == &field) focused_.reset();
}

}  // namespace engine
