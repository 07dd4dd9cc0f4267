// Keeps the UI laid out without laying it all out every frame. Everything runs again when
// something the layout depends on changed since the last one: the scene's structure (see
// World::structureVersion), the screen, or a field of a rect, canvas scaler, layout group or
// layout element (their setters say so). Otherwise only transforms, which code may move
// without telling, can differ: rects placed in screen pixels (canvases, and roots under a
// scene object, which follow it) are placed again, and a rect in a parent only when its
// transform no longer holds what the layout wrote. Either is what the full layout would do to
// that rect, and leaves the others as they are. A moved child of a layout group goes back to
// its slot at the next full layout, so taking in such a move asks for one.
#pragma once

#include "engine/core/component.h"
#include "engine/core/screen.h"
#include "engine/ui/ui_rect.h"

#include <cstdint>
#include <vector>

namespace engine {

// The world's state (World::state), not a service: it takes no turn in the frame but runs when
// the event system, the renderer or a pointer test asks for the layout.
class UILayout {
 public:
  // Brings every active UI tree of the world up to date.
  void update(World& world);
  // A layout input changed: the next update lays out everything.
  void invalidate() { valid_ = false; }
  static void invalidate(World& world);
  // The setters of layout inputs: an equal value keeps the old bits, which the last layout used.
  template <class V>
  static void change(Component& owner, V& field, const V& value) {
    if (field == value) return;
    field = value;
    invalidate(owner.world());
  }

 private:
  bool valid_ = false;
  std::uint64_t structure_ = 0;
  Screen screen_;
  // What the last full layout visited, in its order; the pointers hold while structure_ is
  // the world's, as destroying anything moves it on.
  std::vector<UIRect::Placement> placed_;
};

}  // namespace engine
