// 32-bit floats in JSON without loss: the shortest text that reads back to the same float.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>

// NaN becomes null and the infinities "Infinity" and "-Infinity", since JSON has no such numbers.
nlohmann::json FloatToJson(float value);
// A number, null (NaN) or one of "NaN", "Infinity", "-Infinity"; none for anything else. Numbers
// beyond the float range round to an infinity.
std::optional<float> FloatFromJson(const nlohmann::json& j);
