// A rotation about a centre in 32-bit floats, the one formula every $1 rotation goes through.
#pragma once

#include "spellstride/gesture/DollarPoint.h"

#include <cmath>

struct Rotation {
  float Cos = 1.0f;
  float Sin = 0.0f;

  // The cosine and sine are taken in double precision and stored as floats, the way a
  // float maths library of a game engine computes them.
  static Rotation Of(float angle) {
    return {static_cast<float>(std::cos(static_cast<double>(angle))),
            static_cast<float>(std::sin(static_cast<double>(angle)))};
  }

  // The point centre + offset turned about centre.
  Float2 Turn(Float2 centre, float offsetX, float offsetY) const {
    return {centre.x + (Cos * offsetX - Sin * offsetY), centre.y + (Sin * offsetX + Cos * offsetY)};
  }
};
