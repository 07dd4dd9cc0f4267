// The $1 search for the best rotation, shared by the literal path, the cached path and the
// tree of rotations the lanes read, so all try the very same angles in the very same float
// arithmetic.
#pragma once

// Where the search stands: the interval [a, b] and the two angles inside it.
struct GoldenSection {
  float a, b, x1, x2;

  static GoldenSection Start(float thetaA, float thetaB, float phi) {
    return {thetaA, thetaB, phi * thetaA + (1.0f - phi) * thetaB, (1.0f - phi) * thetaA + phi * thetaB};
  }

  bool Narrows(float deltaTheta) const { return b - a > deltaTheta; }

  // Keeps the part of the interval on the side of the smaller value; the one new angle to
  // measure is then x1 when firstIsSmaller, x2 otherwise.
  GoldenSection Narrowed(bool firstIsSmaller, float phi) const {
    if (firstIsSmaller) return {a, x2, phi * a + (1.0f - phi) * x2, x1};
    return {x1, b, x2, (1.0f - phi) * x1 + phi * b};
  }
};

// Narrows [thetaA, thetaB] by the golden ratio phi until it is no wider than deltaTheta and
// returns the smaller of the last two values of distanceAt(angle).
template <class DistanceAt>
float GoldenSectionMinimum(float thetaA, float thetaB, float deltaTheta, float phi, DistanceAt&& distanceAt) {
  GoldenSection s = GoldenSection::Start(thetaA, thetaB, phi);
  float f1 = distanceAt(s.x1);
  float f2 = distanceAt(s.x2);
  while (s.Narrows(deltaTheta)) {
    const bool firstIsSmaller = f1 < f2;
    s = s.Narrowed(firstIsSmaller, phi);
    if (firstIsSmaller) {
      f2 = f1;
      f1 = distanceAt(s.x1);
    } else {
      f1 = f2;
      f2 = distanceAt(s.x2);
    }
  }
  return f1 < f2 ? f1 : f2;
}
