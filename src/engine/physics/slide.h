// Collide-and-slide for a rigid set of shapes: move, push out of what was entered along the
// contact normal, and keep only the part of the remaining motion that runs along the surface.
#pragma once

#include "engine/physics/shape.h"

#include <functional>
#include <vector>

namespace engine {

struct SlideOptions {
  float skin = 0.0f;  // extra gap left after each push
  // Called with the normal of each push (unit, pointing out of the obstacle).
  std::function<void(glm::vec3)> onPush;
};

// The offset the shapes reach on their way along `motion` among `obstacles`.
glm::vec3 slide(const std::vector<Shape>& shapes, const std::vector<Shape>& obstacles, glm::vec3 motion,
                const SlideOptions& options = {});

}  // namespace engine
