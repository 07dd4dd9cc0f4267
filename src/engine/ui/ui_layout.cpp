// When the UI is laid out in full, and what a frame with no change still places.
#include "engine/ui/ui_layout.h"

#include "engine/core/world.h"

namespace engine {

void UILayout::invalidate(World& world) { world.state<UILayout>().invalidate(); }

void UILayout::update(World& world) {
  if (valid_ && structure_ == world.structureVersion() && screen_ == world.screen()) {
    for (const UIRect::Placement& p : placed_) {
      if (p.canvas)
        p.rect->layoutCanvas(*p.canvas);
      else if (!p.parent || !p.rect->keptPlace())
        p.rect->place(p.parent);
    }
    return;
  }
  // Valid from here: a moved child of a layout group takes it back while being laid out.
  valid_ = true;
  structure_ = world.structureVersion();
  screen_ = world.screen();
  placed_.clear();
  for (UIRect* rect : world.findAll<UIRect>())
    if (!rect->parentRect()) rect->layoutTree(nullptr, placed_);
}

}  // namespace engine
