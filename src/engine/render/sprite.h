// A picture cut from a texture: a pixel rectangle, a pivot and a scale (pixels per world unit).
// As an asset: {"type": "Sprite", "fields": {"texture": "Textures/Canvas", "rect": [0, 0, 512, 512],
//               "pivot": [0.5, 0.5], "pixelsPerUnit": 100}}; a rect left out covers the whole texture.
#pragma once

#include "engine/core/asset.h"
#include "engine/physics/bounds.h"
#include "engine/render/rect.h"
#include "engine/render/texture.h"

#include <glm/vec2.hpp>

#include <memory>

namespace engine {

class Sprite : public Asset {
 public:
  // Null, with an error line, when the texture is missing or the rect is not inside it.
  static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f);

  std::shared_ptr<Texture> texture;
  Rect rect;              // texture pixels, origin bottom left
  glm::vec2 pivot{0.5f};  // 0..1 of the rect; the point that sits at the object's position
  float pixelsPerUnit = 100.0f;

  // The sprite in its object's local units, before the object's transform; zero depth.
  Bounds bounds() const;

  void onLoaded(const AssetStore&) override;
  static void reflect(Fields<Sprite>& f);

 private:
  // Fixes what would make bounds meaningless; false (with an error line) when it had to.
  bool validate();
};

}  // namespace engine
