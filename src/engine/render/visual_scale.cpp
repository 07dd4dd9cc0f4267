// The draw-time scale about a pivot, composed up the hierarchy.
#include "engine/render/visual_scale.h"

#include "engine/core/reflect_json.h"
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

glm::mat4 VisualScale::of(const Transform& t) {
  glm::mat4 m(1.0f);
  for (const Transform* at = &t; at; at = at->parent()) {
    const VisualScale* v = at->object().getComponent<VisualScale>();
    if (!v || !v->enabled()) continue;
    // Along the object's own axes, so a turned figure grows the same way; its own scale is
    // left out, so a figure shrunk to nothing (hidden) still has a frame to invert.
    const glm::mat4 frame = glm::translate(glm::mat4(1.0f), at->position()) * glm::toMat4(at->rotation());
    const glm::mat4 about = glm::translate(glm::mat4(1.0f), v->pivot);
    const glm::mat4 local = about * glm::scale(glm::mat4(1.0f), v->scale) * glm::inverse(about);
    m = frame * local * glm::inverse(frame) * m;
  }
  return m;
}

void VisualScale::reflect(Fields<VisualScale>& f) {
  f.field("scale", &VisualScale::scale);
  f.field("pivot", &VisualScale::pivot);
}

}  // namespace engine
