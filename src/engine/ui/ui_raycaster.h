// The UI in drawing order and what lies under a screen point. Canvases draw by sortingOrder
// (then creation order); inside one, parents before children and later siblings over earlier
// ones, so the last graphic drawn at a point is the one the pointer hits.
#pragma once

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class World;
class Graphic;
class Component;

class UIRaycaster {
 public:
  // Every active, enabled graphic with a rect, back to front; held by the world until its
  // structure or a root canvas's sorting order changes.
  static const std::vector<Graphic*>& drawOrder(World& world);
  // The front-most raycast target containing the point whose canvas groups let rays through,
  // by the rects of the last UIRect::layoutAll.
  static Graphic* topmost(World& world, glm::vec2 screen);
  // The nearest active, enabled pointer handler on the graphic's object or above it.
  static Component* handlerFor(Graphic& graphic);
};

}  // namespace engine
