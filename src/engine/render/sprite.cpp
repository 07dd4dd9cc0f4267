// Sprite geometry and the checks that keep a bad sprite file from producing nonsense sizes.
#include "engine/render/sprite.h"

#include "engine/core/log.h"
#include "engine/core/reflect_json.h"

#include <cmath>

namespace engine {

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot,
                                       float pixelsPerUnit) {
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = std::move(texture);
  sprite->rect = rect;
  sprite->pivot = pivot;
  sprite->pixelsPerUnit = pixelsPerUnit;
  // Checked here because validate accepts a sprite without a texture.
  if (!sprite->texture) {
    log::error("RENDER: Sprite.Create: no texture");
    return nullptr;
  }
  // A sprite that validate had to correct is dropped, while onLoaded keeps it with the corrected
  // values.
  return sprite->validate() ? sprite : nullptr;
}

// The box is relative to the pivot, which sits at the origin. A 200 x 100 rect at 100 pixels per
// unit with pivot (0, 0) is 2 x 1 units, so its centre is (1, 0.5) and its half size the same.
Bounds Sprite::bounds() const {
  const glm::vec2 size = rect.size() / pixelsPerUnit;
  const glm::vec2 center = size * (glm::vec2(0.5f) - pivot);
  return {glm::vec3(center, 0.0f), glm::vec3(size * 0.5f, 0.0f)};
}

bool Sprite::validate() {
  const std::string name = path().empty() ? std::string("sprite") : path();
  bool ok = true;
  // Written as a negated comparison so that NaN fails too; bounds divides by this value.
  if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) {
    log::error("RENDER: " + name + ": pixelsPerUnit must be above 0; using 100");
    pixelsPerUnit = 100.0f;
    ok = false;
  }
  if (!texture) return ok;
  const Rect whole{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  // An all-zero rect means it was left out, so it becomes the whole texture without counting as an
  // error.
  if (rect.width == 0.0f && rect.height == 0.0f && rect.x == 0.0f && rect.y == 0.0f) {
    rect = whole;
    return ok;
  }
  // Touching the texture's far edges is allowed, and a NaN anywhere in the rect fails these
  // comparisons.
  const bool inside = rect.width > 0.0f && rect.height > 0.0f && rect.x >= 0.0f && rect.y >= 0.0f &&
                      rect.x + rect.width <= whole.width && rect.y + rect.height <= whole.height;
  if (!inside) {
    log::error("RENDER: " + name + ": rect is not inside its " + std::to_string(texture->width()) + " x " +
               std::to_string(texture->height()) + " texture; using the whole texture");
    rect = whole;
    ok = false;
  }
  return ok;
}

void Sprite::onLoaded(const AssetStore&) {
  if (!texture) log::contentError("RENDER: " + path() + ": a sprite needs a texture");
  // Runs even without a texture, so the scale is still usable; the result is ignored because the
  // corrected sprite stays in use.
  validate();
}

void Sprite::reflect(Fields<Sprite>& f) {
  f.field("texture", &Sprite::texture);
  f.field("rect", &Sprite::rect);
  f.field("pivot", &Sprite::pivot);
  f.field("pixelsPerUnit", &Sprite::pixelsPerUnit);
}

}  // namespace engine
