// Held full for the first fifth, then fading: a flash shorter than a few frames would be missed.
#include "spellstride/effects/MeshFlash.h"

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"

#include <algorithm>

void MeshFlash::start(engine::Object& root, glm::vec4 colour, float seconds, double now) {
  // A restart forgets the earlier meshes and collects them anew.
  renderers_.clear();
  for (auto* renderer : root.getComponentsInChildren<engine::MeshRenderer>(true))
    renderers_.push_back(renderer->ref<engine::MeshRenderer>());
  colour_ = colour;
  // The floor keeps the division in update away from zero.
  seconds_ = std::max(0.01f, seconds);
  started_ = now;
  update(now);
}

bool MeshFlash::update(double now) {
  if (renderers_.empty()) return false;
  const auto t = static_cast<float>((now - started_) / seconds_);
  const bool over = t >= 1.0f;
  // With t = 0.1 the quotient 1.125 is capped to 1; t = 0.6 gives 0.5, and t = 1 gives 0.
  const float strength = over ? 0.0f : std::min(1.0f, (1.0f - t) / 0.8f);
  for (const auto& ref : renderers_)
    if (auto* renderer = ref.get()) renderer->tint = glm::vec4(glm::vec3(colour_), colour_.a * strength);
  // The empty list is what makes running() false.
  if (over) renderers_.clear();
  return !over;
}
