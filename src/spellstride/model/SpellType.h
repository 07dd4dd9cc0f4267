// Attack spells fly at an enemy, the defence spell raises the barrier. Only a label:
// what a cast does is the action bound to its caster entry.
#pragma once

#include <array>
#include <string_view>

enum class SpellType { ATTACK, DEFFENCE };

inline const std::array<std::string_view, 2>& enumNames(SpellType) {
  static constexpr std::array<std::string_view, 2> names = {"ATTACK", "DEFFENCE"};
  return names;
}
