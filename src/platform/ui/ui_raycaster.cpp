// Walking the UI trees in drawing order.
#include "platform/ui/ui_raycaster.h"

#include "platform/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_rect.h"

#include <algorithm>

namespace engine {

namespace {

// Flattens the UI trees into one list in drawing order and searches it backwards for the graphic
// under a point. drawOrder sorts the root rects by canvas order, and collect appends each tree
// depth first, a parent's graphics before its children's. topmost walks that list from the end,
// and handlerFor climbs from a graphic to the component that handles the pointer.
void collect(Object& o, std::vector<Graphic*>& out) {
  for (Graphic* g : o.getComponents<Graphic>())
    if (g->isActiveAndEnabled() && g->rect()) out.push_back(g);
  for (const Transform* child : o.transform().children()) {
    Object& c = child->object();
    // A child without a rect starts a UI tree of its own, walked as a root.
    if (c.activeSelf() && c.getComponent<UIRect>()) collect(c, out);
  }
}

int sortingOrderOf(const UIRect& root) {
  const Canvas* canvas = root.getComponent<Canvas>();
  return canvas && canvas->isActiveAndEnabled() ? canvas->sortingOrder : 0;
}

}  // namespace

std::vector<Graphic*> UIRaycaster::drawOrder(World& world) {
  std::vector<UIRect*> roots;
  for (UIRect* r : world.findAll<UIRect>())
    if (!r->parentRect()) roots.push_back(r);
  // Stable, so equal orders keep the order findAll gave: roots A, B, C with orders 1, 0, 0 become
  // B, C, A.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const UIRect* a, const UIRect* b) { return sortingOrderOf(*a) < sortingOrderOf(*b); });
  std::vector<Graphic*> out;
  for (UIRect* root : roots) collect(root->object(), out);
  return out;
}

Graphic* UIRaycaster::topmost(World& world, glm::vec2 screen) {
  const std::vector<Graphic*> order = drawOrder(world);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Graphic* g = *it;
    // The cheap test first: most graphics are nowhere near the pointer.
    if (!g->raycastTarget || !g->rect()->laidOutScreenRect().contains(screen)) continue;
    // A graphic that does not block raycasts lets the search go on to the one beneath it.
    if (CanvasGroup::on(g->object()).blocksRaycasts) return g;
  }
  return nullptr;
}

Component* UIRaycaster::handlerFor(Graphic& graphic) {
  // The graphic's own object comes first, then each parent, so the nearest handler wins.
  for (Transform* t = &graphic.transform(); t; t = t->parent())
    for (const auto& c : t->object().components())
      if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return c.get();
  return nullptr;
}

}  // namespace engine
