// A flash over every mesh below an object: the tint jumps to a colour and fades back out.
// Not a component: the effects that flash own one each.
#pragma once

#include "engine/core/handle.h"

#include <glm/vec4.hpp>

#include <vector>

namespace engine {
class MeshRenderer;
class Object;
}  // namespace engine

class MeshFlash {
 public:
  // `colour`'s alpha is how much of it covers the meshes at the start.
  void start(engine::Object& root, glm::vec4 colour, float seconds, double now);
  // Sets the tint for `now`; false once the flash is over and the tints are cleared.
  bool update(double now);
  bool running() const { return !renderers_.empty(); }

 private:
  std::vector<engine::Ref<engine::MeshRenderer>> renderers_;
  glm::vec4 colour_{0.0f};
  float seconds_ = 0.0f;
  double started_ = 0.0;
};
