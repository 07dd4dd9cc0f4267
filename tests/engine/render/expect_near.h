// Vectors compared axis by axis within a tolerance, for the render tests' positions and directions.
#pragma once

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include <string_view>

namespace test_support {

inline constexpr float kNear = 1e-4f;

// Each axis of `actual` within `tolerance` of `expected`; a failure names the axis, after `what`
// where the call names its case.
inline void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = kNear, std::string_view what = {}) {
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(actual[i], expected[i], tolerance) << what << (what.empty() ? "" : ": ") << "axis " << i;
}

// The same at the usual tolerance, for a call that names its case.
inline void expectNear(glm::vec3 actual, glm::vec3 expected, std::string_view what) {
  expectNear(actual, expected, kNear, what);
}

}  // namespace test_support
