// A UI image: a sprite (or a plain colour block when there is none) filling its rect, or a
// ring along the rect's edge of which a part shows, clockwise from the top (a countdown dial).
#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

#include <array>
#include <memory>
#include <string_view>

namespace engine {

enum class ImageType { Simple, Ring };
const std::array<std::string_view, 2>& enumNames(ImageType);

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  float fillAmount = 1.0f;  // Ring: the part of the turn shown, 0 to 1
  float ringWidth = 0.1f;   // Ring: its thickness, a fraction of the rect's half-size

  static void reflect(Fields<Image>& f);
};

}  // namespace engine
