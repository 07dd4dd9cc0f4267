// Image fields.
#include "engine/ui/image.h"

namespace engine {

void Image::reflect(Fields<Image>& f) {
  reflectGraphic(f);
  f.field("sprite", &Image::sprite);
}

}  // namespace engine
