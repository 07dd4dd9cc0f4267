// Walking the UI trees in drawing order.
#include "engine/ui/ui_raycaster.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_rect.h"

#include <algorithm>
#include <cstdint>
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

// The last order built, kept while the scene's structure (which moves on with every attach,
// destroy, activation, enabling and reparenting) and each root's sorting order stay the same:
// while the pointer is over a full-screen canvas, every frame asks for it.
struct KeptDrawOrder {
  bool valid = false;
  std::uint64_t structure = 0;
  std::vector<std::pair<int, UIRect*>> roots;  // in the world's order, each with its sorting order
  std::vector<Graphic*> order;

  bool holds(const World& world) const {
    return valid && structure == world.structureVersion() &&
           std::all_of(roots.begin(), roots.end(), [](const auto& r) { return r.first == sortingOrderOf(*r.second); });
  }
};

}  // namespace

const std::vector<Graphic*>& UIRaycaster::drawOrder(World& world) {
  KeptDrawOrder& kept = world.state<KeptDrawOrder>();
  if (kept.holds(world)) return kept.order;
  // Each root's order is looked up once: a look-up in every comparison was most of a frame's UI.
  kept.roots.clear();
  for (UIRect* r : world.findAll<UIRect>())
    if (!r->parentRect()) kept.roots.emplace_back(sortingOrderOf(*r), r);
  std::vector<std::pair<int, UIRect*>> sorted = kept.roots;
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  kept.order.clear();
  for (const auto& [order, root] : sorted) collect(root->object(), kept.order);
  kept.structure = world.structureVersion();
  kept.valid = true;
  return kept.order;
}

Graphic* UIRaycaster::topmost(World& world, glm::vec2 screen) {
  if (!anyTargetAt(world, screen)) return nullptr;
  const std::vector<Graphic*>& order = drawOrder(world);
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
