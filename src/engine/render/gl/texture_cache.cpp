// Texture uploads, keyed by the texture and refreshed by its upload count.
#include "engine/render/gl/texture_cache.h"

#include <glm/common.hpp>

#include <vector>

namespace engine {

namespace {

// The box round the texels with any alpha: the drawing canvas is mostly empty, and llvmpipe
// pays for every pixel a sprite spans even where it shows nothing.
void findVisible(const Texture& texture, TextureCache::Uploaded& out) {
  const int w = texture.width(), h = texture.height();
  const std::vector<Color32>& pixels = texture.pixels();
  out.lo = {w, h};
  out.hi = {0, 0};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (pixels[static_cast<std::size_t>(y) * w + x].a > 0) {
        out.lo = glm::min(out.lo, glm::ivec2(x, y));
        out.hi = glm::max(out.hi, glm::ivec2(x + 1, y + 1));
      }
}

}  // namespace

TextureCache::Uploaded TextureCache::get(const std::shared_ptr<Texture>& texture) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return {missing(), {0, 0}, {4, 4}, true};
  Entry& entry = entries_[texture.get()];
  // A freed texture's address can come back for a new one: start over then.
  if (entry.source.lock() != texture) {
    if (entry.gpu.id) glDeleteTextures(1, &entry.gpu.id);
    entry = Entry{texture, {}, -1};
  }
  if (!entry.gpu.id || entry.uploads != texture->uploadCount()) upload(entry, *texture);
  return entry.gpu;
}

void TextureCache::upload(Entry& entry, const Texture& texture) {
  if (!entry.gpu.id) glGenTextures(1, &entry.gpu.id);
  glBindTexture(GL_TEXTURE_2D, entry.gpu.id);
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
  entry.gpu.clamped = texture.wrapMode == TextureWrapMode::Clamp;
  // The smaller levels may still hold what an older upload left: only level 0 is looked at.
  if (mipmapped) {
    entry.gpu.lo = {0, 0};
    entry.gpu.hi = {texture.width(), texture.height()};
  } else {
    findVisible(texture, entry.gpu);
  }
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
    if (entry.gpu.id) glDeleteTextures(1, &entry.gpu.id);
}

}  // namespace engine
