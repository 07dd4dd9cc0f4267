// 32-bit numbers in JSON: floats without loss (the shortest text that reads back to the same
// float) and whole numbers checked against the 32-bit range.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

// NaN becomes null and the infinities "Infinity" and "-Infinity", since JSON has no such numbers.
nlohmann::json FloatToJson(float value);
// A number, null (NaN) or one of "NaN", "Infinity", "-Infinity"; none for anything else. Numbers
// beyond the float range round to an infinity.
std::optional<float> FloatFromJson(const nlohmann::json& j);
// A whole JSON number within the 32-bit range; none for anything else (1.5, 2^31, "3").
std::optional<std::int32_t> Int32FromJson(const nlohmann::json& j);
