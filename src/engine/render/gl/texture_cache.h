// GPU copies of the game's textures, uploaded again whenever the game applies new pixels
// (the drawing canvas does so as it is painted).
#pragma once

#include "engine/render/texture.h"

#include <GLES3/gl3.h>

#include <memory>
#include <unordered_map>

namespace engine {

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The GL texture for `texture`, current as of its last Apply; the missing-texture checker
  // for none or an empty one (an image file that could not be read), so the gap shows.
  GLuint get(const std::shared_ptr<Texture>& texture);
  GLuint missing();

 private:
  struct Entry {
    std::weak_ptr<Texture> source;
    GLuint id = 0;
    int uploads = -1;
  };
  void upload(Entry& entry, const Texture& texture);

  std::unordered_map<const Texture*, Entry> entries_;
  GLuint missing_ = 0;
};

}  // namespace engine
