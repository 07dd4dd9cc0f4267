// A recogniser value as the result messages show it: the shortest decimal text that reads
// back to the same float, in plain notation for moderate exponents, otherwise as 1.5E+36.
#pragma once

#include <string>

// 0.8 → "0.8", −1.5e36 → "-1.5E+36", 1e-5 → "1E-05", NaN → "NaN",
// ±∞ → "Infinity" / "-Infinity".
std::string DecimalText(float value);
