// GPU copies of the game's textures, uploaded again whenever the game applies new pixels
// (the drawing canvas does so as it is painted).
#pragma once

#include "engine/render/texture.h"

#include <GLES3/gl3.h>
#include <glm/vec2.hpp>

#include <memory>
#include <unordered_map>

namespace engine {

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // A GL texture and the texels of it that are not fully transparent, as a box in level-0
  // texels (`lo` inclusive, `hi` exclusive; empty when nothing shows).
  struct Uploaded {
    GLuint id = 0;
    glm::ivec2 lo{0}, hi{0};
    bool clamped = false;  // sampling stops at the edges instead of wrapping round
  };

  // The GL texture for `texture`, current as of its last Apply; the missing-texture checker
  // for none or an empty one (an image file that could not be read), so the gap shows.
  Uploaded get(const std::shared_ptr<Texture>& texture);
  GLuint missing();

 private:
  struct Entry {
    std::weak_ptr<Texture> source;
    Uploaded gpu{};
    int uploads = -1;
  };
  void upload(Entry& entry, const Texture& texture);

  std::unordered_map<const Texture*, Entry> entries_;
  GLuint missing_ = 0;
};

}  // namespace engine
