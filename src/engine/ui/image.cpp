// Image fields.
#include "engine/ui/image.h"

#include "engine/core/reflect_json.h"

namespace engine {

// Lists the inherited colour and raycast fields, then the sprite, for reflection.
void Image::reflect(Fields<Image>& f) {
  reflectGraphic(f);
  f.field("sprite", &Image::sprite);
}

}  // namespace engine
