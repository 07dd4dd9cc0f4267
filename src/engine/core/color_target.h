// Anything whose colour can be tweened: UI images and texts.
#pragma once

#include <glm/vec4.hpp>

namespace engine {

class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual glm::vec4 currentColor() const = 0;
  virtual void setCurrentColor(glm::vec4 color) = 0;
};

}  // namespace engine
