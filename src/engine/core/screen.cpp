// The portrait screen shape for a device's surface.
#include "engine/core/screen.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kWidth = 1080;
constexpr int kShortest = 1920;  // 9:16
constexpr int kTallest = 2520;   // 9:21

}  // namespace

Screen Screen::portraitFor(int surfaceWidth, int surfaceHeight) {
  if (surfaceWidth <= 0 || surfaceHeight <= 0) return {};
  // A 1170 x 2532 surface gives round(1080 * 2532 / 1170) = 2337 rows; a 1600 x 2560 one gives
  // 1728, which the clamp lifts to 1920.
  const double tall = std::round(static_cast<double>(kWidth) * surfaceHeight / surfaceWidth);
  return {kWidth, static_cast<int>(std::clamp(tall, static_cast<double>(kShortest), static_cast<double>(kTallest)))};
}

}  // namespace engine
