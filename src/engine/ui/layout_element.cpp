// LayoutElement fields.
#include "engine/ui/layout_element.h"

#include "engine/core/reflect_json.h"

namespace engine {

void LayoutElement::reflect(Fields<LayoutElement>& f) {
  f.field("ignoreLayout", &LayoutElement::ignoreLayout);
  f.field("minWidth", &LayoutElement::minWidth);
  f.field("minHeight", &LayoutElement::minHeight);
  f.field("preferredWidth", &LayoutElement::preferredWidth);
  f.field("preferredHeight", &LayoutElement::preferredHeight);
}

}  // namespace engine
