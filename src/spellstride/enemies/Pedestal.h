// An enemy's stand: dressed for the enemy's counter-spell, and able to shatter into pieces
// that fly (the mage's platform breaks when the mage dies).
#pragma once

#include "engine/core/component.h"
#include "spellstride/enemies/EnemyCounterSpellSprite.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <random>
#include <vector>

namespace engine {
class Image;
class Rigidbody;
}  // namespace engine
class Enemy;
namespace engine {
class MeshRenderer;
}

class Pedestal : public engine::Component {
 public:
  engine::Ref<Enemy> EnemyAttached;
  engine::Ref<engine::Object> EnemySnapTransform;
  engine::Ref<engine::Image> CounterSpellImage;
  std::vector<EnemyCounterSpellSprite> EnemyCounterSpellSprites;
  engine::Ref<engine::MeshRenderer> ModelMeshRenderer;  // optional
  std::int32_t IndexOfTopOfPedestalMaterial = 0;
  std::vector<engine::Ref<engine::MeshRenderer>> FracutedModelMeshRenders;
  engine::Ref<engine::MeshRenderer> MainModelMeshRenderer;
  std::vector<engine::Ref<engine::Rigidbody>> FracturedParts;
  engine::Ref<engine::Object> FracturedParts_CenterOfExplosion;
  float FracturedParts_ExplosionForce = 50.0f;
  float FracturedParts_ExplosionRadius = 5.0f;
  float ForceOnFracturedWallAppeared = 0.0f;

  void SetupAttachedEnemy();
  void DefractureWall();

  void onAwake() override;

  static void reflect(engine::Fields<Pedestal>& f);

 private:
  glm::vec3 randomInsideUnitSphere();
  std::mt19937 random_{0x5EDE57A1u};  // seeded: runs repeat
};
