// Places the drawing effect at the screen point through the draw camera, at a depth just
// beyond the main camera's near plane.
#include "spellstride/player/CastingSpellParticle.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/player/DrawingInput.h"

void CastingSpellParticle::onStart() {
  subscriptions_.subscribe<&CastingSpellParticle::TurnOnParticles>(GameAction::DrawingSpellStarted, this);
  subscriptions_.subscribe<&CastingSpellParticle::TurnOffParticles>(GameAction::DrawingSpellEnded, this);
}

void CastingSpellParticle::TurnOnParticles() {
  placeAt(DrawingInput::ScreenPoint(world().input()));
  if (auto* particles = DrawingSpellParticle.get()) particles->play();
  IsDrawing = true;
}

void CastingSpellParticle::TurnOffParticles() {
  if (auto* particles = DrawingSpellParticle.get()) particles->stop();
  IsDrawing = false;
}

void CastingSpellParticle::onUpdate() {
  // Re-placed even when idle, so the effect keeps its screen position while the cameras move.
  placeAt(IsDrawing ? DrawingInput::ScreenPoint(world().input()) : LastInput);
}

void CastingSpellParticle::placeAt(glm::vec2 screenPoint) {
  LastInput = screenPoint;
  auto* particles = DrawingSpellParticle.get();
  const engine::Camera* drawCamera = DrawCamera.get();
  const engine::Camera* mainCamera = engine::Camera::main(world());
  if (!particles || !drawCamera || !mainCamera) return;
  const float depth = mainCamera->nearClipPlane + OffsetZOnParticle;
  particles->transform().setPosition(drawCamera->ScreenToWorldPoint({screenPoint, depth}));
}

void CastingSpellParticle::reflect(engine::Fields<CastingSpellParticle>& f) {
  f.field("OffsetZOnParticle", &CastingSpellParticle::OffsetZOnParticle)
      .field("DrawingSpellParticle", &CastingSpellParticle::DrawingSpellParticle, engine::Required)
      .field("DrawCamera", &CastingSpellParticle::DrawCamera, engine::Required);
}
