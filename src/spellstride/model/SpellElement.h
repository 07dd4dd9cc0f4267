// The element of a spell: what a projectile hands to the enemy it touches.
#pragma once

#include <array>
#include <string_view>

enum class SpellElement { FIRE, ICE, MAGIC, THUNDER };

inline const std::array<std::string_view, 4>& enumNames(SpellElement) {
  static constexpr std::array<std::string_view, 4> names = {"FIRE", "ICE", "MAGIC", "THUNDER"};
  return names;
}
