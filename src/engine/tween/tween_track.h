// What a tween moves: reads the start value once, then writes blends between start and end.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <cmath>
#include <functional>
#include <type_traits>

namespace engine {

class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  virtual void captureStart() = 0;
  // start + (end - start) * blend; blends outside 0..1 overshoot (Back, Elastic).
  virtual void blend(float amount) = 0;
  // Exact endpoints, so a finished tween leaves precisely its target and never a rounding of it.
  virtual void writeStart() = 0;
  virtual void writeEnd() = 0;
  virtual float distance() const = 0;
};

template <class V>
class ValueTrack final : public TweenTrack {
 public:
  ValueTrack(std::function<V()> get, std::function<void(V)> set, V end)
      : get_(std::move(get)), set_(std::move(set)), end_(end) {}

  void captureStart() override { start_ = get_(); }
  void blend(float amount) override { set_(start_ + (end_ - start_) * amount); }
  void writeStart() override { set_(start_); }
  void writeEnd() override { set_(end_); }
  float distance() const override {
    if constexpr (std::is_same_v<V, float>)
      return std::abs(end_ - start_);
    else
      return glm::length(end_ - start_);
  }

 private:
  std::function<V()> get_;
  std::function<void(V)> set_;
  V start_{};
  V end_;
};

}  // namespace engine
