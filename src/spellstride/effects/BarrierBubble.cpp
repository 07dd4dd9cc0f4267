// Shown and hidden on the barrier's own announcements.
#include "spellstride/effects/BarrierBubble.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/effects/Effects.h"

void BarrierBubble::onAwake() {
  // Hidden until the first announcement that the barrier is up.
  if (auto* look = Look.get()) look->setEnabled(false);
}

void BarrierBubble::onEnable() {
  // The list drops this on disable, so enabling again does not leave two subscriptions.
  subscriptions_.subscribe<&BarrierBubble::OnBarrierStatusChanged>(GameAction::PlayerBarrierStatusChanged, this);
}

void BarrierBubble::OnBarrierStatusChanged(bool up) {
  // A false always hides the bubble; the effects switch is read only when an announcement arrives.
  if (auto* look = Look.get()) look->setEnabled(up && effectsOn(world()));
}

void BarrierBubble::reflect(engine::Fields<BarrierBubble>& f) { f.field("Look", &BarrierBubble::Look); }
