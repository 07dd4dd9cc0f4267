// The one exception the engine's services throw: a platform failure (I/O, bad
// Base64, bad cipher padding, a damaged data file). The engine catches it at
// each component hook and logs it, so the handler is abandoned and the frame
// loop goes on.
#pragma once

#include <stdexcept>

namespace engine {

struct PlatformError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace engine
