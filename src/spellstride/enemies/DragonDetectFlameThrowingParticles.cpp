// One hit per arming when the flames reach the player.
#include "spellstride/enemies/DragonDetectFlameThrowingParticles.h"

#include "engine/core/reflect_json.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "spellstride/core/Extensions.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/core/Logger.h"
#include "spellstride/model/EnemyType.h"

// Turns trigger contacts into at most one player hit per arming. EnableTrigger arms it, and a
// contact on a player layer publishes PlayerGetHit and disarms it again. Starting disarms too, so
// an arming made before onStart is lost.
void DragonDetectFlameThrowingParticles::onStart() { IsActivated = false; }

void DragonDetectFlameThrowingParticles::EnableTrigger() { IsActivated = true; }

void DragonDetectFlameThrowingParticles::DisableTriggerAndParticles() {
  IsActivated = false;
  // Without a flame system only the particle part is skipped; the detector is disarmed either way.
  if (auto* flames = ParticlesFlames.get()) {
    flames->stop();
    flames->clear();
  }
}

void DragonDetectFlameThrowingParticles::onTriggerEnter(engine::Collider& other) {
  // A contact outside PlayerLayerMask returns before the flag is touched, so brushing against
  // scenery does not use up the hit.
  if (!IsActivated || !Extensions::IsGameObjectIn(PlayerLayerMask, other.object())) return;
  Logger::LogInfo(*this, "Particle collision with player");
  GameAction::PlayerGetHit.publish(EnemyType::DRAGON);
  // Disarmed whether or not the barrier refused the hit.
  IsActivated = false;
}

void DragonDetectFlameThrowingParticles::reflect(engine::Fields<DragonDetectFlameThrowingParticles>& f) {
  f.field("PlayerLayerMask", &DragonDetectFlameThrowingParticles::PlayerLayerMask)
      .field("ParticlesFlames", &DragonDetectFlameThrowingParticles::ParticlesFlames, engine::Required);
  f.op("EnableTrigger", &DragonDetectFlameThrowingParticles::EnableTrigger)
      .op("DisableTriggerAndParticles", &DragonDetectFlameThrowingParticles::DisableTriggerAndParticles);
}
