// Shows a sprite at its object's transform; the renderer draws lower sortingOrder first.
#pragma once

#include "engine/core/component.h"
#include "engine/physics/bounds.h"
#include "engine/render/sprite.h"

#include <glm/vec4.hpp>

#include <memory>

namespace engine {

class SpriteRenderer : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  glm::vec4 color{1.0f};
  int sortingOrder = 0;

  // The sprite's box through the object's transform (rotation and scale included), as an
  // axis-aligned world box; a point at the object's position when there is no sprite.
  Bounds bounds() const;

  static void reflect(Fields<SpriteRenderer>& f);
};

}  // namespace engine
