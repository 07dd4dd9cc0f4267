// A particle effect that sits under the finger while the player draws and keeps its screen
// position afterwards while the cameras move.
#pragma once

#include "engine/core/component.h"
#include "spellstride/core/Subscriptions.h"

#include <glm/vec2.hpp>

namespace engine {
class Camera;
class ParticleSystem;
}  // namespace engine

class CastingSpellParticle : public engine::Component {
 public:
  float OffsetZOnParticle = 2.0f;
  engine::Ref<engine::ParticleSystem> DrawingSpellParticle;
  engine::Ref<engine::Camera> DrawCamera;

  bool IsDrawing = false;
  glm::vec2 LastInput{0.0f};

  void TurnOnParticles();
  void TurnOffParticles();

  void onStart() override;
  void onUpdate() override;

  static void reflect(engine::Fields<CastingSpellParticle>& f);

 private:
  void placeAt(glm::vec2 screenPoint);
  Subscriptions subscriptions_{*this, engine::Until::Destroy};
};
