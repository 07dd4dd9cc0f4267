// The barrier seen as a see-through sphere while it is up. The bubble belongs below the
// barrier's particles, whose scale the barrier grows and shrinks, so it grows and shrinks too.
#pragma once

#include "engine/core/component.h"
#include "spellstride/core/Subscriptions.h"

namespace engine {
class MeshRenderer;
}

class BarrierBubble : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> Look;

  void onAwake() override;
  void onEnable() override;

  static void reflect(engine::Fields<BarrierBubble>& f);

 private:
  void OnBarrierStatusChanged(bool up);

  Subscriptions subscriptions_{*this, engine::Until::Disable};
};
