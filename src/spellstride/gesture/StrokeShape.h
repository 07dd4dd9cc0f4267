// The outline of a drawing in two numbers that $1 cannot see: how far it turns in all and how
// many sharp corners it has. $1 stretches every drawing to a square and compares point by
// point, so a rectangle passes for a circle and a Z with a soft corner for a wave; the two
// numbers tell them apart.
#pragma once

#include "spellstride/gesture/DollarPoint.h"

struct StrokeShape {
  float Turns = 0.0f;  // whole turns, anticlockwise positive
  int Corners = 0;     // sharp turns, the one where a closed shape meets its start included

  // Measured on the drawing resampled as $1 resamples it, so speed and point density drop out.
  static StrokeShape Of(const PointList& points);

  // Close enough to be `other`'s glyph drawn by another hand: as many corners or one fewer (a
  // corner rounded off) and within a part of a turn (a close short of or past its start).
  bool Resembles(const StrokeShape& other) const;
};
