// Image fields.
#include "engine/ui/image.h"

#include "engine/core/reflect_json.h"

namespace engine {

// Both arrays follow the enum's order, Simple at 0 and Ring at 1; the names are static because the
// function returns a reference to them.
const std::array<std::string_view, 2>& enumNames(ImageType) {
  static constexpr std::array<std::string_view, 2> names = {"Simple", "Ring"};
  return names;
}

void Image::reflect(Fields<Image>& f) {
  reflectGraphic(f);
  f.field("sprite", &Image::sprite)
      .field("type", &Image::type)
      .field("fillAmount", &Image::fillAmount)
      .field("ringWidth", &Image::ringWidth);
}

}  // namespace engine
