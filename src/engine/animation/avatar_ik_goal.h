// The limbs an inverse-kinematics pass can aim: feet and hands.
#pragma once

#include <array>
#include <string_view>

namespace engine {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

inline const std::array<std::string_view, 4>& enumNames(AvatarIKGoal) {
  static constexpr std::array<std::string_view, 4> names = {"LeftFoot", "RightFoot", "LeftHand", "RightHand"};
  return names;
}

}  // namespace engine
