// Which enemy this is. The order matters: up to MAGE_ON_PLATFORM they die as ragdolls,
// from SPIDER on through a death animation.
#pragma once

#include <array>
#include <string_view>

enum class EnemyType { TROLL, DEMENTOR, MAGE_ON_PLATFORM, SPIDER, FIREBALL, DRAGON };

inline const std::array<std::string_view, 6>& enumNames(EnemyType) {
  static constexpr std::array<std::string_view, 6> names = {"TROLL",  "DEMENTOR", "MAGE_ON_PLATFORM",
                                                            "SPIDER", "FIREBALL", "DRAGON"};
  return names;
}
