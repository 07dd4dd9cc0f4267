// The pen's pixel rules on a texture's pixels (or a copy of them): square stamps, lines of
// stamps between two pixels, and the checks that drop whatever falls outside.
#pragma once

#include "engine/render/color32.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <span>

class PenStrokes {
 public:
  // rowWidth is the canvas width that turns (x, y) into a position in `pixels`.
  PenStrokes(std::span<engine::Color32> pixels, std::int32_t rowWidth) : _pixels(pixels), _rowWidth(rowWidth) {}

  // A square of 2 × pen_thickness + 1 pixels a side around the truncated centre; columns
  // outside the row are skipped, so nothing wraps round to the far edge.
  void MarkPixelsToColour(glm::vec2 center_pixel, std::int32_t pen_thickness, glm::vec4 color_of_pen);
  // Positions outside the pixel array are dropped; the colour is stored in 8-bit form.
  void MarkPixelToChange(std::int32_t x, std::int32_t y, glm::vec4 color);
  // About distance + 1 stamps from start towards end; one stamp when the two are the same.
  void ColourBetween(glm::vec2 start_point, glm::vec2 end_point, std::int32_t width, glm::vec4 color);

 private:
  // The position check of MarkPixelToChange with the colour already in 8-bit form.
  void Put(std::int64_t x, std::int64_t y, engine::Color32 colour);

  std::span<engine::Color32> _pixels;
  std::int32_t _rowWidth;
};
