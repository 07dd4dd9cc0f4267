// The outline of a drawing as $1 cannot see it: how far it turns in all, and where along it
// its corners lie. $1 stretches every drawing to a square and compares point by point, so a
// rectangle passes for a circle and a Z for a wave; their corners tell them apart.
#pragma once

#include "spellstride/gesture/DollarPoint.h"

#include <vector>

struct StrokeShape {
  struct Corner {
    float At = 0.0f;       // share of the way along the stroke, 0 to 1
    float Degrees = 0.0f;  // how far the stroke turns there
  };

  float Turns = 0.0f;  // whole turns, anticlockwise positive
  // In stroke order; a closed shape is read on round its close, so a corner where it meets
  // its start comes last, near 1.
  std::vector<Corner> Corners;
  // Every corner, sharp or rounded, read over a longer stretch, with how far it turns in all.
  std::vector<Corner> Bends;

  // Measured on the drawing resampled as $1 resamples it, so speed and point density drop out.
  static StrokeShape Of(const PointList& points);

  // Whether this drawing may be `other`'s glyph drawn by another hand: within a part of a turn
  // (a close short of or past its start), and every corner of either met by one of the other's
  // at about the same place, one of `other`'s excepted (rounded off); and, when `other` has
  // corners, as many bends at most for a drawing that goes round, turning about as far each.
  bool Resembles(const StrokeShape& other) const;
};
