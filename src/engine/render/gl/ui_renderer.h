// The frame's screen items as flat quads and glyphs, in their order, over the whole target.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/gl/flat_pass.h"
#include "engine/render/gl/font_atlas.h"

#include <vector>

namespace engine {

class UiRenderer {
 public:
  UiRenderer(FlatPass& flat, const FontAtlas& font) : flat_(flat), font_(font) {}
  // Into the bound viewport, which shows the whole screen of `screen` pixels.
  void draw(const std::vector<ScreenDraw>& items, glm::ivec2 screen);

 private:
  void drawItem(const ScreenDraw& item);

  FlatPass& flat_;
  const FontAtlas& font_;
};

}  // namespace engine
