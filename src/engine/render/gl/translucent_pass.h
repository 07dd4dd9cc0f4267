// See-through primitives (a material colour with alpha below 1): held back from the opaque
// pass and drawn after it, farthest first, blended over what is there without writing depth,
// inner faces before outer ones so a bubble shows its far side through its near one.
#pragma once

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace engine {

class MeshRenderer;

class TranslucentPass {
 public:
  static bool isTranslucent(float alpha) { return alpha < 0.999f; }

  void hold(const MeshRenderer& renderer) { held_.push_back(&renderer); }
  // Calls `drawOne` for every held renderer, back to front as seen from `eye`, with blending
  // on, depth tested but not written; the GL state is left as the opaque pass expects it.
  void draw(glm::vec3 eye, const std::function<void(const MeshRenderer&)>& drawOne);

 private:
  std::vector<const MeshRenderer*> held_;
};

}  // namespace engine
