// Values in result messages: the shortest text that reads back to the same float.
#include "spellstride/gesture/DecimalText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// Compares the text for chosen floats with exact strings, then parses further texts back with
// strtof. The table pins where the form changes: 1e14 and 0.000123 stay plain, while 1e15 and 1e-5
// take an exponent of at least two digits.
TEST(DecimalText, ShortestRoundTripDigitsInPlainOrExponentForm) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.8f, "0.8"},
      {0.87654321f, "0.8765432"},
      {-1.5e36f, "-1.5E+36"},
      {3.4028235e38f, "3.4028235E+38"},
      {1.0f, "1"},
      {0.0f, "0"},
      {-0.0f, "-0"},
      {-12.5f, "-12.5"},
      {250.0f, "250"},
      {1e14f, "100000000000000"},
      {1e15f, "1E+15"},
      {1e-5f, "1E-05"},
      {0.000123f, "0.000123"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecimalText(c.value), c.text) << c.text;
}

TEST(DecimalText, EveryTextReadsBackToTheSameFloat) {
  // Includes the smallest normal and the smallest subnormal float, and 123456789, which a float
  // can only hold as 123456792. NaN could not be listed, as it never equals itself.
  for (float v : {0.1f, 0.9712345f, 1.0f / 3.0f, 176.7767f, -35.36f, 1.17549435e-38f, 1.4e-45f, 123456789.0f}) {
    const std::string text = DecimalText(v);
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
  }
}

}  // namespace
