// Whether the player still lives: one accepted hit makes it DEAD for the rest of the scene.
#pragma once

#include <array>
#include <string_view>

enum class PlayerStatus { ALIVE = 0, DEAD = 1 };

inline const std::array<std::string_view, 2>& enumNames(PlayerStatus) {
  static constexpr std::array<std::string_view, 2> names = {"ALIVE", "DEAD"};
  return names;
}
