// Row and column layout.
#include "engine/ui/layout_group.h"

#include "engine/core/object.h"
#include "engine/core/reflect_json.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_rect.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Places a group's children in a row or column. arrange collects the children that take part with
// their final sizes, totals them along the main axis, then walks them once and writes anchors,
// size and position into each rect. It does not touch the child transforms: UIRect's tree walk
// arranges a group before laying out its children, and their own layout turns these fields into
// positions.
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
    // A disabled element counts as absent, so its ignoreLayout has no effect either.
    if (element && !element->isActiveAndEnabled()) element = nullptr;
    if (element && element->ignoreLayout()) continue;
    const glm::vec2 own = rect->sizeDelta();
    // Preferred -1, own width 80 and minimum 100 give 100; preferred 0 with no minimum gives 0,
    // not 80.
    const glm::vec2 size = element ? glm::vec2(sized(element->preferredWidth(), own.x, element->minWidth()),
                                               sized(element->preferredHeight(), own.y, element->minHeight()))
                                   : own;
    items.push_back({rect, size});
  }
  return items;
}

}  // namespace

void LayoutGroup::setAxis(LayoutAxis axis) { UILayout::change(*this, axis_, axis); }
void LayoutGroup::setPadding(const RectOffset& padding) { UILayout::change(*this, padding_, padding); }
void LayoutGroup::setSpacing(float spacing) { UILayout::change(*this, spacing_, spacing); }
void LayoutGroup::setChildAlignment(TextAnchor alignment) { UILayout::change(*this, childAlignment_, alignment); }

void LayoutGroup::arrange(const Rect& area) {
  const std::vector<Item> items = laidOutChildren(object());
  if (items.empty()) return;
  // These index a vec2 (0 is x, 1 is y), so the same code serves rows and columns.
  const int main = axis_ == LayoutAxis::Horizontal ? 0 : 1;
  const int cross = 1 - main;
  // Only the area's size is used; its corner comes in through the top-left anchors set on each
  // child.
  const glm::vec2 inner(area.width - padding_.left - padding_.right, area.height - padding_.top - padding_.bottom);
  // Distances from the top-left corner, growing right and down.
  const glm::vec2 align = anchorFraction(childAlignment_);
  // anchorFraction counts up from the bottom but these distances grow down, so y is flipped:
  // UpperLeft is (0, 1) and becomes (0, 0).
  const glm::vec2 share(align.x, 1.0f - align.y);
  const glm::vec2 start(padding_.left, padding_.top);

  // Spacing lies between items only; the empty check above keeps size() - 1 from wrapping around.
  float total = spacing_ * static_cast<float>(items.size() - 1);
  for (const Item& item : items) total += item.size[main];

  // The alignment shares out the free space: inner height 300 and items of 50 and 70 with spacing
  // 10 total 130, so a middle alignment starts 85 below the top padding. If the items overflow,
  // the free space is negative and the middle alignment spills equally at both ends.
  float along = start[main] + (inner[main] - total) * share[main];
  for (const Item& item : items) {
    glm::vec2 offset;
    offset[main] = along;
    offset[cross] = start[cross] + (inner[cross] - item.size[cross]) * share[cross];
    along += item.size[main] + spacing_;

    UIRect& r = *item.rect;
    // Straight into the fields: what a layout writes is no change to lay out again for.
    r.anchorMin_ = r.anchorMax_ = glm::vec2(0.0f, 1.0f);
    r.sizeDelta_ = item.size;
    // Locates the pivot, with y negative going down: offset (10, 20), size 100 x 40 and a centred
    // pivot give (60, -40).
    r.anchoredPosition_ = {offset.x + item.size.x * r.pivot_.x, -(offset.y + item.size.y * (1.0f - r.pivot_.y))};
  }
}

void LayoutGroup::reflect(Fields<LayoutGroup>& f) {
  f.field("axis", &LayoutGroup::axis_);
  f.field("padding", &LayoutGroup::padding_);
  f.field("spacing", &LayoutGroup::spacing_);
  f.field("childAlignment", &LayoutGroup::childAlignment_);
}

void RectOffset::reflect(Fields<RectOffset>& f) {
  f.field("left", &RectOffset::left);
  f.field("right", &RectOffset::right);
  f.field("top", &RectOffset::top);
  f.field("bottom", &RectOffset::bottom);
}

}  // namespace engine
