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

  bool operator==(const RectOffset&) const = default;

  static void reflect(Fields<RectOffset>& f);
};

class LayoutGroup : public Component {
 public:
  LayoutAxis axis() const { return axis_; }
  const RectOffset& padding() const { return padding_; }
  float spacing() const { return spacing_; }
  TextAnchor childAlignment() const { return childAlignment_; }
  // Each lays the UI out again at its next update.
  void setAxis(LayoutAxis axis);
  void setPadding(const RectOffset& padding);
  void setSpacing(float spacing);
  void setChildAlignment(TextAnchor alignment);

  // Places the children inside `area`, the group's own rect in its local units.
  void arrange(const Rect& area);

  static void reflect(Fields<LayoutGroup>& f);

 private:
  LayoutAxis axis_ = LayoutAxis::Vertical;
  RectOffset padding_;
  float spacing_ = 0.0f;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine
