// Text fields.
#include "engine/ui/text.h"

#include "engine/core/reflect_json.h"

namespace engine {

// Lists the inherited colour and raycast fields, then the string, size and alignment, for
// reflection.
void Text::reflect(Fields<Text>& f) {
  reflectGraphic(f);
  f.field("text", &Text::text);
  f.field("fontSize", &Text::fontSize);
  f.field("alignment", &Text::alignment);
}

}  // namespace engine
