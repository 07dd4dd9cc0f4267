// LayoutElement fields.
#include "engine/ui/layout_element.h"

#include "engine/core/reflect_json.h"
#include "engine/ui/ui_layout.h"

namespace engine {

// Stores the sizes a child asks of its layout group. The setters go through UILayout::change, so
// only a value that differs is written and marks the world's layout stale; LayoutGroup reads the
// fields when it next arranges.
void LayoutElement::setIgnoreLayout(bool ignore) { UILayout::change(*this, ignoreLayout_, ignore); }
void LayoutElement::setMinWidth(float width) { UILayout::change(*this, minWidth_, width); }
void LayoutElement::setMinHeight(float height) { UILayout::change(*this, minHeight_, height); }
void LayoutElement::setPreferredWidth(float width) { UILayout::change(*this, preferredWidth_, width); }
void LayoutElement::setPreferredHeight(float height) { UILayout::change(*this, preferredHeight_, height); }

void LayoutElement::reflect(Fields<LayoutElement>& f) {
  f.field("ignoreLayout", &LayoutElement::ignoreLayout_);
  f.field("minWidth", &LayoutElement::minWidth_);
  f.field("minHeight", &LayoutElement::minHeight_);
  // LayoutGroup treats a negative preferred size as unset and falls back to the rect's sizeDelta,
  // while 0 is a real size.
  f.field("preferredWidth", &LayoutElement::preferredWidth_);
  f.field("preferredHeight", &LayoutElement::preferredHeight_);
}

}  // namespace engine
