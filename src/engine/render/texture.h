// A texture the game can read and paint: 8-bit RGBA pixels kept on the CPU, uploaded with Apply.
// Created in code, or loaded as an asset: {"type": "Texture", "fields": {"image": "Textures/Canvas.png"}}
// (a PNG, by its path under the assets root of the store that loads it) or
// {"type": "Texture", "fields": {"width": 512, "height": 512}} (blank, transparent black).
#pragma once

#include "engine/core/asset.h"
#include "engine/render/color32.h"
#include "engine/render/image_codec.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };

inline std::array<std::string_view, 3> enumNames(FilterMode) { return {"Point", "Bilinear", "Trilinear"}; }
inline std::array<std::string_view, 3> enumNames(TextureWrapMode) { return {"Repeat", "Clamp", "Mirror"}; }

class Texture : public Asset {
 public:
  static constexpr int kMaxSize = ImageCodec::kMaxSide;

  Texture() = default;
  // A transparent black texture; a size outside 1..kMaxSize logs an error and gives 0 x 0.
  Texture(int width, int height, bool mipChain = true);
  // A file the host names; null, with an error line, when it cannot be read.
  static std::shared_ptr<Texture> fromFile(const std::filesystem::path& file, bool mipChain = true);

  // Plain settings for the renderer; GetPixel honours the wrap mode.
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;

  int width() const { return width_; }
  int height() const { return height_; }
  std::string label() const { return path().empty() ? "texture" : path(); }

  // Coordinates outside the texture wrap or clamp by wrapMode.
  glm::vec4 GetPixel(int x, int y) const;
  void setPixel(int x, int y, glm::vec4 color);

  // Whole texture and rectangles, rows from the bottom up. A rectangle outside the
  // texture or a wrong pixel count logs an error and reads nothing / changes nothing.
  std::vector<glm::vec4> GetPixels() const;
  std::vector<glm::vec4> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
  bool setPixels(const std::vector<glm::vec4>& colors);
  bool setPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<glm::vec4>& colors);
  std::vector<Color32> GetPixels32() const { return pixels_; }
  std::vector<Color32> GetPixels32(int x, int y, int blockWidth, int blockHeight) const;
  bool setPixels32(const std::vector<Color32>& colors);
  bool setPixels32(int x, int y, int blockWidth, int blockHeight, const std::vector<Color32>& colors);
  const std::vector<Color32>& pixels() const { return pixels_; }
  // The pixels themselves, to paint in place without copying the texture out and back; the
  // change counts as pending and reaches the renderer with the next Apply.
  std::span<Color32> editPixels() {
    pending_ = true;
    return pixels_;
  }
  // Every pixel set to `colour` in place, pending as editPixels is.
  void fillPixels(Color32 colour);

  // Uploads the pixels; with updateMipmaps (and a mip chain) the smaller levels are rebuilt,
  // otherwise they keep what the last such upload left, as on a graphics card.
  void apply(bool updateMipmaps = true);
  int uploadCount() const { return uploads_; }
  bool lastUploadUpdatedMipmaps() const { return lastMips_; }
  bool hasPendingChanges() const { return pending_; }

  // Level 0 is the texture itself; each further level halves both sides (at least 1).
  int mipmapCount() const { return 1 + static_cast<int>(mips_.size()); }
  glm::ivec2 mipSize(int level) const;
  const std::vector<Color32>& mipLevel(int level) const;

  std::vector<std::uint8_t> EncodeToPNG() const;

  void onLoaded(const AssetStore&) override;
  static void reflect(Fields<Texture>& f);

 private:
  // Transparent black, or `pixels` when they are width x height.
  bool allocate(int width, int height, std::vector<Color32> pixels = {});
  bool validBlock(const char* op, int x, int y, int w, int h) const;
  bool validCount(const char* op, std::size_t given, int w, int h) const;
  int wrap(int v, int size) const;
  void buildMips();

  std::string image_;  // asset field: PNG path under the assets root
  bool mipChain_ = true;
  int width_ = 0;
  int height_ = 0;
  std::vector<Color32> pixels_;
  std::vector<std::vector<Color32>> mips_;  // levels 1..n-1
  int uploads_ = 0;
  bool lastMips_ = false;
  bool pending_ = false;
};

}  // namespace engine
