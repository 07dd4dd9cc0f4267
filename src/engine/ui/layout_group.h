// Lines up the active children of a UI element in a row or a column, in sibling order, as a
// list does. A child's size is its LayoutElement's preferred size (at least the min size)
// or else its own sizeDelta; children whose LayoutElement says ignoreLayout are left alone.
// The group drives its children: it sets their anchors to its top-left corner, their size and position.
#pragma once

#include "engine/core/component.h"
#include "engine/render/rect.h"
#include "engine/ui/text_anchor.h"

#include <array>
#include <string_view>

namespace engine {

class UIRect;

enum class LayoutAxis { Horizontal, Vertical };

inline std::array<std::string_view, 2> enumNames(LayoutAxis) { return {"Horizontal", "Vertical"}; }

struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;

  static void reflect(Fields<RectOffset>& f);
};

class LayoutGroup : public Component {
 public:
  LayoutAxis axis = LayoutAxis::Vertical;
  RectOffset padding;
  float spacing = 0.0f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children inside `area`, the group's own rect in its local units.
  void arrange(const Rect& area);

  static void reflect(Fields<LayoutGroup>& f);
};

}  // namespace engine
