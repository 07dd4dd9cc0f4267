// Stamps and lines, with the bounds checks of the canvas.
#include "spellstride/gesture/PenStrokes.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A pixel coordinate truncated toward zero; none for values no canvas could hold, which
// would otherwise be undefined to convert.
std::optional<std::int64_t> Truncated(float v) {
  constexpr float limit = 1e9f;
  if (!(std::fabs(v) < limit)) return std::nullopt;
  return static_cast<std::int64_t>(v);
}

}  // namespace

void PenStrokes::MarkPixelsToColour(glm::vec2 center_pixel, std::int32_t pen_thickness, glm::vec4 color_of_pen) {
  const auto cx = Truncated(center_pixel.x);
  const auto cy = Truncated(center_pixel.y);
  if (!cx || !cy || _rowWidth <= 0) return;
  // The loops leave out what the checks would drop anyway, so a wild centre costs nothing.
  const std::int64_t rows = static_cast<std::int64_t>(_pixels.size()) / _rowWidth + 1;
  const std::int64_t xFrom = std::max<std::int64_t>(*cx - pen_thickness, 0);
  const std::int64_t xTo = std::min<std::int64_t>(*cx + pen_thickness, _rowWidth - 1);
  const std::int64_t yFrom = std::max<std::int64_t>(*cy - pen_thickness, 0);
  const std::int64_t yTo = std::min<std::int64_t>(*cy + pen_thickness, rows);
  // The colour is converted once for the whole square rather than for each of its pixels.
  const engine::Color32 ink = engine::Color32::from(color_of_pen);
  for (std::int64_t x = xFrom; x <= xTo; ++x)
    for (std::int64_t y = yFrom; y <= yTo; ++y) Put(x, y, ink);
}

void PenStrokes::MarkPixelToChange(std::int32_t x, std::int32_t y, glm::vec4 color) {
  Put(x, y, engine::Color32::from(color));
}

void PenStrokes::Put(std::int64_t x, std::int64_t y, engine::Color32 colour) {
  const std::int64_t pos = y * _rowWidth + x;
  if (pos < 0 || pos >= static_cast<std::int64_t>(_pixels.size())) return;
  _pixels[static_cast<std::size_t>(pos)] = colour;
}

void PenStrokes::ColourBetween(glm::vec2 start_point, glm::vec2 end_point, std::int32_t width, glm::vec4 color) {
  // At distance 0 the step is infinite and one stamp is left.
  const float step = 1.0f / glm::distance(start_point, end_point);
  for (float l = 0.0f; l <= 1.0f;) {
    MarkPixelsToColour(start_point + (end_point - start_point) * std::min(std::max(l, 0.0f), 1.0f), width, color);
    const float next = l + step;
    if (!(next > l)) break;  // a step below float resolution would never reach the end
    l = next;
  }
}
