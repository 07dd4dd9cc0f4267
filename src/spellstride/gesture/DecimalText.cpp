// Shortest round-trip digits from to_chars, laid out in the familiar general format.
#include "spellstride/gesture/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// Plain notation from 0.0001 up to below 1E+15; outside it the exponent form stays short.
constexpr int kLowestPlainExponent = -4;
// Exclusive: exponent 14 is the last one written plainly, so 1e15 becomes "1E+15".
constexpr int kFirstExponentForm = 15;

// Takes bare digits, the first standing before the point. The power is padded to two places: "15"
// with 36 gives "1.5E+36", "1" with -5 gives "1E-05".
std::string ExponentForm(const std::string& digits, int exponent) {
  std::string text = digits.substr(0, 1);
  if (digits.size() > 1) text += "." + digits.substr(1);
  const std::string power = std::to_string(std::abs(exponent));
  return text + (exponent < 0 ? "E-" : "E+") + (power.size() < 2 ? "0" : "") + power;
}

// Puts the point where the exponent says, in three cases: "15" with -3 gives "0.0015", "15" with 3
// is padded to "1500", and "125" with 1 is split into "12.5".
std::string PlainForm(const std::string& digits, int exponent) {
  if (exponent < 0) return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  const auto whole = static_cast<std::size_t>(exponent) + 1;
  // Equal lengths belong here too: nothing is padded and no bare point is left at the end.
  if (digits.size() <= whole) return digits + std::string(whole - digits.size(), '0');
  return digits.substr(0, whole) + "." + digits.substr(whole);
}

}  // namespace

std::string DecimalText(float value) {
  // NaN and infinity must leave early, because their to_chars text has no exponent for the parsing
  // below to find.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[32];
  // Without a precision argument to_chars writes the fewest digits that read back to the same
  // float. It adds no terminating zero, so the string is built from the end pointer.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
  const std::string scientific(buffer, end);  // "-1.9249277e+36", "8e-01"
  const std::size_t e = scientific.find('e');
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  const bool negative = scientific.front() == '-';
  std::string digits;
  // Leaves only the digits, without sign or point: "-1.9249277e+36" becomes "19249277", and the
  // sign is put back at the end.
  for (std::size_t i = negative ? 1 : 0; i < e; ++i)
    if (scientific[i] != '.') digits += scientific[i];
  const bool plain = exponent >= kLowestPlainExponent && exponent < kFirstExponentForm;
  return (negative ? "-" : "") + (plain ? PlainForm(digits, exponent) : ExponentForm(digits, exponent));
}
