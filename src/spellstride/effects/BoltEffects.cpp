// Trail and burst of a bolt.
#include "spellstride/effects/BoltEffects.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "spellstride/core/Extensions.h"
#include "spellstride/effects/Effects.h"

// Plays the trail when the bolt starts and, at the first contact with a target layer, moves trail
// and burst to the world's root so that removing the bolt does not take them along.
void BoltEffects::onStart() {
  if (!effectsOn(world())) return;
  if (auto* trail = Trail.get()) trail->play();
}

void BoltEffects::onTriggerEnter(engine::Collider& other) {
  if (hit_ || !Extensions::IsGameObjectIn(TargetLayers, other.object())) return;
  // Recorded before the switch is read, so a contact made with effects off still uses up the one
  // burst.
  hit_ = true;
  if (!effectsOn(world())) return;
  if (auto* trail = Trail.get()) {
    trail->detachToRoot();
    trail->stop();
  }
  if (auto* burst = Burst.get()) {
    burst->detachToRoot();
    burst->play();
  }
}

void BoltEffects::reflect(engine::Fields<BoltEffects>& f) {
  f.field("Trail", &BoltEffects::Trail)
      .field("Burst", &BoltEffects::Burst)
      .field("TargetLayers", &BoltEffects::TargetLayers);
}
