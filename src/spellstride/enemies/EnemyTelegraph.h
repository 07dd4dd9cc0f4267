// An enemy shows its attack coming: over the last LeadSeconds before its hit would land, its
// named parts take their telegraph pose (arms raised, a crouch, a rear) and its meshes may
// glow; after the hit they ease back. Read from the attack forecast, so the rules, and the
// moment the hit lands, stay as they are. Leaves the body alone once the enemy is dead. A named
// part below another named part is left to follow it.
#pragma once

#include "engine/core/component.h"
#include "spellstride/enemies/TelegraphPose.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {
class MeshRenderer;
}
class Enemy;

class EnemyTelegraph : public engine::Component {
 public:
  float LeadSeconds = 1.0f;
  float EaseBackSeconds = 0.25f;
  std::vector<TelegraphPose> Poses;
  glm::vec4 GlowColor{0.0f};  // laid over the meshes below ModelTransform, by its alpha at full

  // 0 at rest, 1 at the moment the hit lands.
  float Strength() const { return strength_; }

  void onStart() override;
  void onLateUpdate() override;

  static void reflect(engine::Fields<EnemyTelegraph>& f);

 private:
  struct Rest {
    engine::Ref<engine::Object> part;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
  };
  float strengthFor(float secondsToHit) const;
  void findParts(engine::Object& enemy);
  void pose(float strength);

  engine::Ref<Enemy> enemy_;
  std::vector<Rest> rest_;
  std::vector<engine::Ref<engine::MeshRenderer>> glowing_;
  float strength_ = 0.0f;
};
