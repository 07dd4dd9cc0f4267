// The on-screen hand image: grows under the finger when a drawing starts, follows it, and
// shrinks where the finger lifted.
#pragma once

#include "engine/core/component.h"
#include "spellstride/core/Subscriptions.h"

#include <glm/vec3.hpp>

class Hand : public engine::Component {
 public:
  engine::Ref<engine::Object> HandRectTransform;
  float ScaleAnim_Duration = 0.3f;
  glm::vec3 OffsetOfHand{0.0f};  // only z is used: the image's depth

  bool IsHandMoving = false;

  void OnDrawingSpellStarted();
  void OnDrawingSpellEnded();

  void onStart() override;
  void onUpdate() override;

  static void reflect(engine::Fields<Hand>& f);

 private:
  void placeUnderPointer();
  Subscriptions subscriptions_{*this, engine::Until::Destroy};
};
