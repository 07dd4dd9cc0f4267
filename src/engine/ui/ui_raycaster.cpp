// Walking the UI trees in drawing order.
#include "engine/ui/ui_raycaster.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_rect.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

void collect(Object& o, std::vector<Graphic*>& out) {
  for (Graphic* g : o.getComponents<Graphic>())
    if (g->isActiveAndEnabled() && g->rect()) out.push_back(g);
  for (const Transform* child : o.transform().children()) {
    Object& c = child->object();
    // A child without a rect starts a UI tree of its own, walked as a root.
    if (c.activeSelf() && c.getComponent<UIRect>()) collect(c, out);
  }
}

// Whether any graphic could take a ray at the point. Most frames none can, and then the
// draw order, which costs far more to build, is not needed.
bool anyTargetAt(World& world, glm::vec2 screen) {
  for (Graphic* g : world.findAll<Graphic>())
    if (g->raycastTarget && g->isActiveAndEnabled())
      if (const UIRect* rect = g->rect(); rect && rect->laidOutScreenRect().contains(screen)) return true;
  return false;
}

int sortingOrderOf(const UIRect& root) {
  const Canvas* canvas = root.getComponent<Canvas>();
  return canvas && canvas->isActiveAndEnabled() ? canvas->sortingOrder : 0;
}

}  // namespace

std::vector<Graphic*> UIRaycaster::drawOrder(World& world) {
  // Each root's order is looked up once: a look-up in every comparison was most of a frame's UI.
  std::vector<std::pair<int, UIRect*>> roots;
  for (UIRect* r : world.findAll<UIRect>())
    if (!r->parentRect()) roots.emplace_back(sortingOrderOf(*r), r);
  std::stable_sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Graphic*> out;
  for (const auto& [order, root] : roots) collect(root->object(), out);
  return out;
}

Graphic* UIRaycaster::topmost(World& world, glm::vec2 screen) {
  if (!anyTargetAt(world, screen)) return nullptr;
  const std::vector<Graphic*> order = drawOrder(world);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Graphic* g = *it;
    // The cheap test first: most graphics are nowhere near the pointer.
    if (!g->raycastTarget || !g->rect()->laidOutScreenRect().contains(screen)) continue;
    if (CanvasGroup::on(g->object()).blocksRaycasts) return g;
  }
  return nullptr;
}

Component* UIRaycaster::handlerFor(Graphic& graphic) {
  for (Transform* t = &graphic.transform(); t; t = t->parent())
    for (const auto& c : t->object().components())
      if (c->alive() && c->isActiveAndEnabled() && c->as<PointerHandler>()) return c.get();
  return nullptr;
}

}  // namespace engine
