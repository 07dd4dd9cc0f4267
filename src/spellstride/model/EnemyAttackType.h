// Near or far attacks: a classification only, no component stores or reads it.
#pragma once

#include <array>
#include <string_view>

enum class EnemyAttackType { CLOSE_RANGE, LONG_RANGE };

inline const std::array<std::string_view, 2>& enumNames(EnemyAttackType) {
  static constexpr std::array<std::string_view, 2> names = {"CLOSE_RANGE", "LONG_RANGE"};
  return names;
}
