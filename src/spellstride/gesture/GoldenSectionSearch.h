// The $1 search for the best rotation, shared by the literal and the cached path so both
// try the very same angles in the very same float arithmetic.
#pragma once

// Narrows [thetaA, thetaB] by the golden ratio phi until it is no wider than deltaTheta and
// returns the smaller of the last two values of distanceAt(angle).
template <class DistanceAt>
float GoldenSectionMinimum(float thetaA, float thetaB, float deltaTheta, float phi, DistanceAt&& distanceAt) {
  float a = thetaA;
  float b = thetaB;
  float x1 = phi * a + (1.0f - phi) * b;
  float f1 = distanceAt(x1);
  float x2 = (1.0f - phi) * a + phi * b;
  float f2 = distanceAt(x2);
  while (b - a > deltaTheta) {
    if (f1 < f2) {
      b = x2;
      x2 = x1;
      f2 = f1;
      x1 = phi * a + (1.0f - phi) * b;
      f1 = distanceAt(x1);
    } else {
      a = x1;
      x1 = x2;
      f1 = f2;
      x2 = (1.0f - phi) * a + phi * b;
      f2 = distanceAt(x2);
    }
  }
  return f1 < f2 ? f1 : f2;
}
