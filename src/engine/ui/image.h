// A UI image: a sprite (or a plain colour block when there is none) filling its rect.
#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

#include <memory>

namespace engine {

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;

  static void reflect(Fields<Image>& f);
};

}  // namespace engine
