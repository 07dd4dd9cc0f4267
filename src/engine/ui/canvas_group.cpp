// Combining canvas groups up the hierarchy.
#include "engine/ui/canvas_group.h"

#include "engine/core/object.h"
#include "engine/core/reflect_json.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::on(const Object& object) {
  Effect effect;
  // Starts at the object itself and climbs to the root. Alphas of 0.5 on the object and 0.5 on its
  // parent give 0.25.
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    for (const CanvasGroup* group : t->object().getComponents<CanvasGroup>()) {
      if (!group->isActiveAndEnabled()) continue;
      effect.alpha *= group->alpha_;
      effect.interactable = effect.interactable && group->interactable;
      effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
      // Only noted here and acted on after the inner loop, so the ignoring group and its siblings
      // on the same object still count. In the example above the result would then be 0.5.
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) break;
  }
  return effect;
}

void CanvasGroup::reflect(Fields<CanvasGroup>& f) {
  f.field("alpha", &CanvasGroup::alpha_);
  f.field("interactable", &CanvasGroup::interactable);
  f.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  f.field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
