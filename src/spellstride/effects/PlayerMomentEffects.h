// The player's death and the finish, seen once each: at the death the runner flashes red, a puff bursts
// and the camera shakes hard; at the finish line confetti bursts over the runner and it glows.
// Put it on the player's object.
#pragma once

#include "engine/core/component.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/effects/MeshFlash.h"

#include <glm/vec4.hpp>

namespace engine {
class ParticleSystem;
}
enum class EnemyType;

class PlayerMomentEffects : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> DeathBurst;
  engine::Ref<engine::ParticleSystem> FinishBurst;  // with every effect below it
  glm::vec4 DeathFlash{0.9f, 0.1f, 0.05f, 0.8f};
  glm::vec4 FinishFlash{1.0f, 0.9f, 0.5f, 0.6f};
  float FlashSeconds = 0.6f;
  float DeathShake = 2.5f;

  void onEnable() override;
  void onUpdate() override;

  static void reflect(engine::Fields<PlayerMomentEffects>& f);

 private:
  void OnPlayerDied(EnemyType killer);
  void OnPlayerEnteredMeta();
  void flash(glm::vec4 colour);

  MeshFlash flash_;
  bool diedSeen_ = false;
  bool finishSeen_ = false;
  Subscriptions subscriptions_{*this, engine::Until::Disable};
};
