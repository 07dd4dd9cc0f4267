// Dressing a pedestal for its enemy's counter-spell, and breaking it.
#include "spellstride/enemies/Pedestal.h"

#include "engine/core/object.h"
#include "engine/core/reflect_json.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "spellstride/core/Logger.h"
#include "spellstride/enemies/Enemy.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <string>

// Stands an enemy on its pedestal, dresses the pedestal for that enemy, and later swaps the intact
// model for loose pieces. SetupAttachedEnemy uses one matching sprite row for both the icon and
// the top material, while DefractureWall shows the pieces hidden at awake and pushes their bodies.
// Renderers and bodies sit in separate lists, so a piece must be in both to appear and fly. Both
// operations are exposed by name through reflect.
void Pedestal::onAwake() {
  // The broken pieces stay hidden until the pedestal breaks.
  for (const auto& piece : FracutedModelMeshRenders)
    if (auto* renderer = piece.get()) renderer->setEnabled(false);
}

void Pedestal::SetupAttachedEnemy() {
  auto* enemy = EnemyAttached.get();
  auto* snap = EnemySnapTransform.get();
  if (!enemy || !snap) {
    Logger::LogWarnning(*this, "SetupAttachedEnemy needs EnemyAttached and EnemySnapTransform");
    return;
  }
  enemy->transform().setParent(&snap->transform(), true);
  // Zeroed after the parenting, so it counts from the snap point; done before, it would be
  // measured in the old parent's space.
  enemy->transform().setLocalPosition(glm::vec3(0.0f));
  // From here on the enemy is already in place; leaving early only keeps the icon and top material
  // as they were.
  if (!enemy->GetCounterSpell()) return;
  const SpellElement element = enemy->GetSusceptibleElement();
  // The first row for the element wins, so a later duplicate is never used.
  const auto row = std::find_if(EnemyCounterSpellSprites.begin(), EnemyCounterSpellSprites.end(),
                                [element](const auto& r) { return r.SusceptibleElement == element; });
  if (row == EnemyCounterSpellSprites.end()) return;
  if (auto* image = CounterSpellImage.get()) image->sprite = row->SpellSprite;
  auto* model = ModelMeshRenderer.get();
  if (!model) return;
  auto materials = model->sharedMaterials;
  // With two materials, indices 0 and 1 pass and 2 is logged. The icon has already changed by
  // then.
  if (IndexOfTopOfPedestalMaterial < 0 || static_cast<std::size_t>(IndexOfTopOfPedestalMaterial) >= materials.size()) {
    Logger::LogWarnning(*this, "IndexOfTopOfPedestalMaterial " + std::to_string(IndexOfTopOfPedestalMaterial) +
                                   " is outside the model's " + std::to_string(materials.size()) + " materials");
    return;
  }
  // Puts another material in the slot instead of altering the one there, which other models may
  // share.
  materials[static_cast<std::size_t>(IndexOfTopOfPedestalMaterial)] = row->TopOfPedestalMaterial;
  model->sharedMaterials = std::move(materials);
}

void Pedestal::DefractureWall() {
  if (auto* whole = MainModelMeshRenderer.get()) whole->object().setActive(false);
  for (const auto& piece : FracutedModelMeshRenders)
    if (auto* renderer = piece.get()) renderer->setEnabled(true);
  const auto* centre = FracturedParts_CenterOfExplosion.get();
  if (!centre && !FracturedParts.empty())
    Logger::LogWarnning(*this, "FracturedParts_CenterOfExplosion is not set: the pieces fall without an explosion");
  for (const auto& part : FracturedParts) {
    auto* body = part.get();
    if (!body) continue;
    // Released before the forces below, since a kinematic body does not respond to them.
    body->isKinematic = false;
    if (centre)
      body->addExplosionForce(FracturedParts_ExplosionForce, centre->transform().position(),
                              FracturedParts_ExplosionRadius, 0.0f, engine::ForceMode::Force);
    // A separate random push per body, at most ForceOnFracturedWallAppeared long; at the default 0
    // it adds nothing.
    body->addForce(randomInsideUnitSphere() * ForceOnFracturedWallAppeared, engine::ForceMode::Force);
  }
}

// Draws points in the cube from -1 to 1 and keeps the first inside the sphere, which spreads them
// evenly over its volume. (0.9, 0.9, 0.9) has squared length 2.43 and is redrawn; about half the
// draws pass. Each call advances random_, so the order of the parts affects the repeatable result.
glm::vec3 Pedestal::randomInsideUnitSphere() {
  std::uniform_real_distribution<float> axis(-1.0f, 1.0f);
  for (;;) {
    const glm::vec3 p{axis(random_), axis(random_), axis(random_)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

void Pedestal::reflect(engine::Fields<Pedestal>& f) {
  f.field("EnemyAttached", &Pedestal::EnemyAttached)
      .field("EnemySnapTransform", &Pedestal::EnemySnapTransform)
      .field("CounterSpellImage", &Pedestal::CounterSpellImage)
      .field("EnemyCounterSpellSprites", &Pedestal::EnemyCounterSpellSprites)
      .field("ModelMeshRenderer", &Pedestal::ModelMeshRenderer)
      .field("IndexOfTopOfPedestalMaterial", &Pedestal::IndexOfTopOfPedestalMaterial)
      .field("FracutedModelMeshRenders", &Pedestal::FracutedModelMeshRenders)
      .field("MainModelMeshRenderer", &Pedestal::MainModelMeshRenderer, engine::Required)
      .field("FracturedParts", &Pedestal::FracturedParts)
      .field("FracturedParts_CenterOfExplosion", &Pedestal::FracturedParts_CenterOfExplosion)
      .field("FracturedParts_ExplosionForce", &Pedestal::FracturedParts_ExplosionForce)
      .field("FracturedParts_ExplosionRadius", &Pedestal::FracturedParts_ExplosionRadius)
      .field("ForceOnFracturedWallAppeared", &Pedestal::ForceOnFracturedWallAppeared);
  f.op("SetupAttachedEnemy", &Pedestal::SetupAttachedEnemy).op("DefractureWall", &Pedestal::DefractureWall);
}
