// A picture drawn on the CPU for the tools' charts: filled boxes and text in a TrueType font,
// written as a PNG. No GL, so a report draws on any machine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/color32.h"

class PixelCanvas {
 public:
  struct Font;  // a loaded TrueType font

  static constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  PixelCanvas(int width, int height, engine::Color32 background);

  // Loads the fonts; false, with `error`, when the regular one is missing or no font (the
  // bold one falls back to it).
  bool loadFonts(std::string& error);

  // Pixels from the top left, y down; parts outside the picture are left out.
  void fillRect(int x, int y, int width, int height, engine::Color32 color);
  // The text's baseline starts at (x, y); `anchor` 0 left, 0.5 centred, 1 right-aligned.
  void text(const std::string& text, float x, float y, float pixelSize, engine::Color32 color, float anchor = 0.0f,
            bool bold = false);
  float textWidth(const std::string& text, float pixelSize, bool bold = false) const;

  // False, with `error`, when the file cannot be written.
  bool writePng(const std::filesystem::path& file, std::string& error) const;

 private:
  const Font* font(bool bold) const;
  void blend(int x, int y, engine::Color32 color, std::uint8_t coverage);

  int width_;
  int height_;
  std::vector<engine::Color32> pixels_;  // top row first
  std::vector<std::uint8_t> regular_;
  std::vector<std::uint8_t> bold_;
  std::shared_ptr<Font> regularFont_;
  std::shared_ptr<Font> boldFont_;
};
