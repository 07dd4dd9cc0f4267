// Which side a projectile flies at.
#pragma once

#include <array>
#include <string_view>

enum class ProjectileTeam { FOR_ENEMY, FOR_PLAYER };

inline const std::array<std::string_view, 2>& enumNames(ProjectileTeam) {
  static constexpr std::array<std::string_view, 2> names = {"FOR_ENEMY", "FOR_PLAYER"};
  return names;
}
