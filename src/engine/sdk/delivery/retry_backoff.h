// How long to wait before the next try after a failed send: doubling from a first wait to a
// longest one, each spread by up to a quarter either way, so a studio's server coming back is
// not met by every player's game in the same second.
#pragma once

#include <algorithm>
#include <chrono>
#include <random>

namespace engine {

class RetryBackoff {
 public:
  using Duration = std::chrono::milliseconds;

  RetryBackoff(Duration first, Duration most)
      : first_(std::max(first, Duration(1))), most_(std::max(most, first_)), next_(first_) {}

  // The wait after one more failure.
  Duration failed() {
    const Duration base = next_;
    next_ = std::min(next_ * 2, most_);
    std::uniform_int_distribution<long long> spread(-base.count() / 4, base.count() / 4);
    return base + Duration(spread(random_));
  }

  void succeeded() { next_ = first_; }

 private:
  Duration first_;
  Duration most_;
  Duration next_;
  std::minstd_rand random_{std::random_device{}()};
};

}  // namespace engine
