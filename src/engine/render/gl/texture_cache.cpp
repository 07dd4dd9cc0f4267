// Texture uploads, keyed by the texture and refreshed by its upload count.
#include "engine/render/gl/texture_cache.h"

#include <vector>

namespace engine {

GLuint TextureCache::get(const std::shared_ptr<Texture>& texture) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return missing();
  Entry& entry = entries_[texture.get()];
  // A freed texture's address can come back for a new one: start over then.
  if (entry.source.lock() != texture) {
    if (entry.id) glDeleteTextures(1, &entry.id);
    entry = Entry{texture, 0, -1};
  }
  if (!entry.id || entry.uploads != texture->uploadCount()) upload(entry, *texture);
  return entry.id;
}

void TextureCache::upload(Entry& entry, const Texture& texture) {
  if (!entry.id) glGenTextures(1, &entry.id);
  glBindTexture(GL_TEXTURE_2D, entry.id);
  // Rows bottom first, as GL expects them.
  // Trilinear takes the smaller levels the texture built on its last mip-map upload, so a
  // large icon shown small blends instead of sparkling.
  const bool mipmapped = texture.filterMode == FilterMode::Trilinear && texture.mipmapCount() > 1;
  const int levels = mipmapped ? texture.mipmapCount() : 1;
  for (int level = 0; level < levels; ++level) {
    const glm::ivec2 size = texture.mipSize(level);
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.mipLevel(level).data());
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
  const GLint filter = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  const GLint wrap = texture.wrapMode == TextureWrapMode::Repeat   ? GL_REPEAT
                     : texture.wrapMode == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                                   : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  entry.uploads = texture.uploadCount();
}

GLuint TextureCache::missing() {
  if (missing_) return missing_;
  // Magenta and white squares, two by two, drawn crisp at any size.
  constexpr int kSquares = 4;
  std::vector<Color32> pixels(kSquares * kSquares);
  for (int y = 0; y < kSquares; ++y)
    for (int x = 0; x < kSquares; ++x)
      pixels[static_cast<std::size_t>(y * kSquares + x)] =
          (x + y) % 2 ? Color32{255, 255, 255, 255} : Color32{255, 0, 255, 255};
  glGenTextures(1, &missing_);
  glBindTexture(GL_TEXTURE_2D, missing_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSquares, kSquares, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return missing_;
}

TextureCache::~TextureCache() {
  if (missing_) glDeleteTextures(1, &missing_);
  for (auto& [key, entry] : entries_)
    if (entry.id) glDeleteTextures(1, &entry.id);
}

}  // namespace engine
