// A push button: a click (press and release over it) while interactable runs onClick.
#pragma once

#include "engine/core/event_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  EventList onClick;

  void onPointerClick(glm::vec2 screen) override;

  static void reflect(Fields<Button>& f);
};

}  // namespace engine
