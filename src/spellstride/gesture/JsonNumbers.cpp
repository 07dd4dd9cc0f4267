// Number <-> JSON conversions shared by the template files and the glyph tool.
#include "spellstride/gesture/JsonNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

nlohmann::json FloatToJson(float value) {
  if (std::isnan(value)) return nullptr;
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  double shortest = 0.0;
  std::from_chars(text, end, shortest);
  // JSON numbers are read as doubles; keep the short form only when it comes back exact.
  return static_cast<float>(shortest) == value ? nlohmann::json(shortest) : nlohmann::json(static_cast<double>(value));
}

std::optional<float> FloatFromJson(const nlohmann::json& j) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  if (j.is_null()) return std::numeric_limits<float>::quiet_NaN();
  if (j.is_string()) {
    const auto& text = j.get_ref<const std::string&>();
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (text == "Infinity") return inf;
    if (text == "-Infinity") return -inf;
    return std::nullopt;
  }
  if (!j.is_number()) return std::nullopt;
  const double d = j.get<double>();
  // Halfway between the largest float and 2^128 rounds up to infinity; anything past it too.
  if (std::fabs(d) >= 0x1.ffffffp127) return d > 0 ? inf : -inf;
  return static_cast<float>(d);
}

std::optional<std::int32_t> Int32FromJson(const nlohmann::json& j) {
  constexpr auto lo = std::numeric_limits<std::int32_t>::min();
  constexpr auto hi = std::numeric_limits<std::int32_t>::max();
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(hi)) return static_cast<std::int32_t>(v);
  } else if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if (v >= lo && v <= hi) return static_cast<std::int32_t>(v);
  }
  return std::nullopt;
}
