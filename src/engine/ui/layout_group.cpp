// Row and column layout.
#include "engine/ui/layout_group.h"

#include "engine/core/object.h"
#include "engine/core/reflect_json.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/ui_rect.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

float sized(float preferred, float fallback, float minimum) {
  return std::max(preferred >= 0.0f ? preferred : fallback, minimum);
}

struct Item {
  UIRect* rect;
  glm::vec2 size;
};

std::vector<Item> laidOutChildren(const Object& group) {
  std::vector<Item> items;
  for (const Transform* child : group.transform().children()) {
    Object& o = child->object();
    UIRect* rect = o.getComponent<UIRect>();
    if (!o.activeSelf() || !rect) continue;
    const LayoutElement* element = o.getComponent<LayoutElement>();
    if (element && !element->isActiveAndEnabled()) element = nullptr;
    if (element && element->ignoreLayout) continue;
    const glm::vec2 size = element ? glm::vec2(sized(element->preferredWidth, rect->sizeDelta.x, element->minWidth),
                                               sized(element->preferredHeight, rect->sizeDelta.y, element->minHeight))
                                   : rect->sizeDelta;
    items.push_back({rect, size});
  }
  return items;
}

}  // namespace

void LayoutGroup::arrange(const Rect& area) {
  const std::vector<Item> items = laidOutChildren(object());
  if (items.empty()) return;
  const int main = axis == LayoutAxis::Horizontal ? 0 : 1;
  const int cross = 1 - main;
  const glm::vec2 inner(area.width - padding.left - padding.right, area.height - padding.top - padding.bottom);
  // Distances from the top-left corner, growing right and down.
  const glm::vec2 align = anchorFraction(childAlignment);
  const glm::vec2 share(align.x, 1.0f - align.y);
  const glm::vec2 start(padding.left, padding.top);

  float total = spacing * static_cast<float>(items.size() - 1);
  for (const Item& item : items) total += item.size[main];

  float along = start[main] + (inner[main] - total) * share[main];
  for (const Item& item : items) {
    glm::vec2 offset;
    offset[main] = along;
    offset[cross] = start[cross] + (inner[cross] - item.size[cross]) * share[cross];
    along += item.size[main] + spacing;

    UIRect& r = *item.rect;
    r.anchorMin = r.anchorMax = glm::vec2(0.0f, 1.0f);
    r.sizeDelta = item.size;
    r.anchoredPosition = {offset.x + item.size.x * r.pivot.x, -(offset.y + item.size.y * (1.0f - r.pivot.y))};
  }
}

void LayoutGroup::reflect(Fields<LayoutGroup>& f) {
  f.field("axis", &LayoutGroup::axis);
  f.field("padding", &LayoutGroup::padding);
  f.field("spacing", &LayoutGroup::spacing);
  f.field("childAlignment", &LayoutGroup::childAlignment);
}

void RectOffset::reflect(Fields<RectOffset>& f) {
  f.field("left", &RectOffset::left);
  f.field("right", &RectOffset::right);
  f.field("top", &RectOffset::top);
  f.field("bottom", &RectOffset::bottom);
}

}  // namespace engine
