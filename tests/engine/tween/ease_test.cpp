// Ease curves at points whose values are known in closed form.
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Ease;
using engine::evaluateEase;

// Samples evaluateEase at single points, then checks properties all named curves share, and last
// the two special inputs: Unset and a number with no curve. A Point holds the curve, the progress
// from 0 to 1 and the value expected there.
struct Point {
  Ease ease;
  float t;
  float expected;
};

TEST(Ease, KnownPoints) {
  const float halfSqrt2 = std::sqrt(2.0f) / 2.0f;
  // The values follow from the formulas: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and InExpo
  // at 0.5 is 2 to the power of -5, or 1/32.
  const Point points[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InSine, 0.5f, 1.0f - halfSqrt2},
      {Ease::OutSine, 0.5f, halfSqrt2},   {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InQuint, 0.5f, 0.03125f},    {Ease::InExpo, 0.5f, 1.0f / 32.0f}, {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBack, 0.5f, -0.0876975f},  // overshoots below 0 on the way in
  };
  for (const auto& p : points)
    EXPECT_NEAR(evaluateEase(p.ease, p.t), p.expected, 1e-5f) << enumNames(p.ease)[static_cast<int>(p.ease)];
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  // The index serves as enum value and as name position, so the values must run from 0 without
  // gaps.
  for (int i = 0; i < static_cast<int>(enumNames(Ease{}).size()); ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_NEAR(evaluateEase(ease, 0.0f), 0.0f, 1e-6f) << enumNames(ease)[i];
    EXPECT_NEAR(evaluateEase(ease, 1.0f), 1.0f, 1e-6f) << enumNames(ease)[i];
  }
}

TEST(Ease, UnsetIsTheDocumentedDefaultOutQuad) {
  EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
  // Compared exactly, since both calls should take the same curve.
  for (float t : {0.1f, 0.5f, 0.9f}) EXPECT_EQ(evaluateEase(Ease::Unset, t), evaluateEase(Ease::OutQuad, t));
}

TEST(Ease, AValueOutsideTheEnumerationPlaysLinearly) {
  EXPECT_FLOAT_EQ(evaluateEase(static_cast<Ease>(99), 0.4f), 0.4f);
}

}  // namespace
