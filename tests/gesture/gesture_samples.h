// Gestures for tests and benchmarks: glyphs drawn the way a finger on the canvas records
// them (whole pixels, uneven speed, a shaky hand, pauses), and random junk of every kind.
#pragma once

#include "spellstride/gesture/DollarPoint.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace gesture_samples {

// Portable uniform numbers: the standard distributions differ between libraries.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : _engine(seed) {}
  double Uniform(double lo, double hi) { return lo + (hi - lo) * (static_cast<double>(_engine()) / 4294967296.0); }
  int Below(int n) { return static_cast<int>(_engine() % static_cast<std::uint32_t>(n)); }
  bool Chance(double p) { return Uniform(0.0, 1.0) < p; }

 private:
  std::mt19937 _engine;
};

struct Glyph {
  std::string name;
  std::vector<std::vector<Float2>> strokes;  // polylines in a unit box
};

inline std::vector<Float2> Arc(double cx, double cy, double r, double from, double to, int steps) {
  std::vector<Float2> points;
  for (int i = 0; i <= steps; ++i) {
    const double a = from + (to - from) * i / steps;
    points.push_back({static_cast<float>(cx + r * std::cos(a)), static_cast<float>(cy + r * std::sin(a))});
  }
  return points;
}

inline std::vector<Glyph> Glyphs() {
  constexpr double pi = std::numbers::pi;
  std::vector<Glyph> glyphs = {
      {"circle", {Arc(0.5, 0.5, 0.5, 0.5 * pi, 2.5 * pi, 40)}},
      {"triangle", {{{0.5f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}}}},
      {"zigzag", {{{0.0f, 1.0f}, {0.33f, 0.0f}, {0.5f, 1.0f}, {0.67f, 0.0f}, {1.0f, 1.0f}}}},
      {"check", {{{0.0f, 0.5f}, {0.35f, 0.0f}, {1.0f, 1.0f}}}},
      {"caret", {{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}}}},
      {"square", {{{0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}}}},
      {"pigtail", {Arc(0.5, 0.5, 0.5, pi, 3.3 * pi, 50)}},
      {"arrow", {{{0.0f, 0.5f}, {1.0f, 0.5f}, {0.7f, 0.8f}, {1.0f, 0.5f}, {0.7f, 0.2f}}}},
      {"cross", {{{0.0f, 0.0f}, {1.0f, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}}}},
      {"equals", {{{0.0f, 0.7f}, {1.0f, 0.7f}}, {{0.0f, 0.3f}, {1.0f, 0.3f}}}},
  };
  std::vector<Float2> spiral;
  for (int i = 0; i <= 60; ++i) {
    const double a = 4.0 * pi * i / 60, r = 0.5 * i / 60;
    spiral.push_back({static_cast<float>(0.5 + r * std::cos(a)), static_cast<float>(0.5 + r * std::sin(a))});
  }
  glyphs.push_back({"spiral", {spiral}});
  return glyphs;
}

// The glyph as a finger draws it on a canvas of about 512 pixels: placed, sized and turned a
// little differently each time, one point a frame at an uneven speed, shaky, rounded to whole
// pixels, sometimes held still (the same point over several frames).
inline PointList Draw(const Glyph& glyph, Dice& dice) {
  const double size = dice.Uniform(120.0, 320.0);
  const double turn = dice.Uniform(-0.25, 0.25);
  const double ox = dice.Uniform(60.0, 400.0), oy = dice.Uniform(60.0, 400.0);
  const double stretch = dice.Uniform(0.8, 1.25);
  PointList points;
  for (std::size_t s = 0; s < glyph.strokes.size(); ++s) {
    const auto& line = glyph.strokes[s];
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
      const double ax = line[k].x, ay = line[k].y, bx = line[k + 1].x, by = line[k + 1].y;
      const double length = std::hypot(bx - ax, by - ay) * size;
      const int frames = std::max(1, static_cast<int>(length / dice.Uniform(3.0, 14.0)));
      for (int f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / frames;
        const double ux = (ax + (bx - ax) * t - 0.5) * stretch, uy = ay + (by - ay) * t - 0.5;
        const double x = ox + size * (ux * std::cos(turn) - uy * std::sin(turn)) + dice.Uniform(-1.5, 1.5);
        const double y = oy + size * (ux * std::sin(turn) + uy * std::cos(turn)) + dice.Uniform(-1.5, 1.5);
        const int repeats = dice.Chance(0.05) ? 1 + dice.Below(4) : 1;
        for (int r = 0; r < repeats; ++r)
          points.emplace_back(static_cast<float>(std::nearbyint(x)), static_cast<float>(std::nearbyint(y)),
                              static_cast<std::int32_t>(s));
      }
    }
    const Float2 end = line.back();
    const double ux = (end.x - 0.5) * stretch, uy = end.y - 0.5;
    points.emplace_back(static_cast<float>(std::nearbyint(ox + size * (ux * std::cos(turn) - uy * std::sin(turn)))),
                        static_cast<float>(std::nearbyint(oy + size * (ux * std::sin(turn) + uy * std::cos(turn)))),
                        static_cast<std::int32_t>(s));
  }
  return points;
}

// Anything at all: a few or many points, clusters, duplicates, lines, several strokes, NaN,
// infinities, huge and tiny coordinates.
inline PointList Junk(Dice& dice) {
  const int count = dice.Chance(0.1) ? 1 + dice.Below(3) : 2 + dice.Below(120);
  const int kind = dice.Below(8);
  PointList points;
  std::int32_t stroke = 0;
  for (int i = 0; i < count; ++i) {
    if (dice.Chance(0.05)) stroke += 1 + dice.Below(2);
    float x = static_cast<float>(dice.Uniform(0.0, 500.0)), y = static_cast<float>(dice.Uniform(0.0, 500.0));
    switch (kind) {
      case 0: y = 7.0f; break;                                   // a flat line
      case 1: x = y = static_cast<float>(dice.Below(3)); break;  // a few spots, many repeats
      case 2:
        x *= 1e35f;
        y *= 1e35f;
        break;  // near the float limit
      case 3:
        x *= 1e-40f;
        y *= 1e-40f;
        break;  // below the normal range
      case 4:
        if (dice.Chance(0.1)) x = std::numeric_limits<float>::quiet_NaN();
        break;
      case 5:
        if (dice.Chance(0.1)) y = std::numeric_limits<float>::infinity();
        break;
      case 6:
        x = std::nearbyint(x / 50.0f);
        y = std::nearbyint(y / 50.0f);
        break;  // coarse grid, ties
      default: break;
    }
    if (!points.empty() && dice.Chance(0.1)) {
      points.push_back(points.back());
      continue;
    }
    points.emplace_back(x, y, stroke);
  }
  return points;
}

}  // namespace gesture_samples
