// Button click.
#include "engine/ui/button.h"

#include "engine/core/reflect_json.h"

namespace engine {

void Button::onPointerClick(glm::vec2) {
  // Interactability is read at click time, so a button that is not interactable then runs nothing.
  if (isInteractable()) onClick.invoke();
}

void Button::reflect(Fields<Button>& f) {
  reflectSelectable(f);
  f.field("onClick", &Button::onClick);
}

}  // namespace engine
