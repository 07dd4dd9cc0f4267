// Sorting by the distance of each renderer's object from the eye is enough for separate
// bubbles and veils; crossing see-through shapes are not untangled.
#include "engine/render/gl/translucent_pass.h"

#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"

#include <GLES3/gl3.h>
#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

void TranslucentPass::draw(glm::vec3 eye, const std::function<void(const MeshRenderer&)>& drawOne) {
  if (held_.empty()) return;
  std::vector<std::pair<float, const MeshRenderer*>> order;
  order.reserve(held_.size());
  for (const MeshRenderer* r : held_) {
    const glm::vec3 d = r->transform().position() - eye;
    order.emplace_back(glm::dot(d, d), r);
  }
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_CULL_FACE);
  for (const auto& [distance, renderer] : order) {
    glCullFace(GL_FRONT);
    drawOne(*renderer);
    glCullFace(GL_BACK);
    drawOne(*renderer);
  }
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  held_.clear();
}

}  // namespace engine
