// Named easing curves (Robert Penner's set) mapping a tween's progress 0..1 to its blend 0..1.
#pragma once

#include <array>
#include <string_view>

namespace engine {

// Unset means "the tween service's default", which is OutQuad.
enum class Ease {
  Unset,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

const std::array<std::string_view, 32>& enumNames(Ease);

// The blend at progress t (0..1). Back and Elastic overshoot 0..1 on purpose; t = 0 gives 0 and
// t = 1 gives 1 for every curve.
float evaluateEase(Ease ease, float t);

}  // namespace engine
