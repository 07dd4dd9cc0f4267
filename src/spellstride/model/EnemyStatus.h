// An enemy lives until a matching spell, the barrier or the player's body kills it.
#pragma once

#include <array>
#include <string_view>

enum class EnemyStatus { ALIVE, DEAD };

inline const std::array<std::string_view, 2>& enumNames(EnemyStatus) {
  static constexpr std::array<std::string_view, 2> names = {"ALIVE", "DEAD"};
  return names;
}
