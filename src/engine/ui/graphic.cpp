// Graphic colour and the check that it has a rect to live in.
#include "engine/ui/graphic.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_rect.h"

namespace engine {

UIRect* Graphic::rect() const { return getComponent<UIRect>(); }

glm::vec4 Graphic::drawColor() const {
  glm::vec4 c = color * tint;
  c.a *= CanvasGroup::on(object()).alpha;
  return c;
}

void Graphic::onAwake() {
  if (!rect()) log::warning("UI: " + typeName() + " on '" + object().name + "' has no UIRect, so it is not shown");
}

}  // namespace engine
