// How a dead enemy's body comes to lie: once its enemy is dead, each listed part turns about a
// pivot and sinks, eased like a fall, over the ragdoll's flight or in place of a death clip.
#pragma once

#include "engine/core/component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

class Enemy;

// One part's fall, in its parent's axes and units: `Turn` in degrees about `Pivot`, then `Move`.
struct DeathPosePart {
  engine::Ref<engine::Object> Part;
  glm::vec3 Turn{0.0f};
  glm::vec3 Pivot{0.0f};
  glm::vec3 Move{0.0f};

  static void reflect(engine::Fields<DeathPosePart>& f);
};

class EnemyDeathPose : public engine::Component {
 public:
  std::vector<DeathPosePart> Parts;
  float Seconds = 0.7f;

  void onStart() override;
  // After the animation, so a clip's pose cannot stand the body up again.
  void onLateUpdate() override;

  static void reflect(engine::Fields<EnemyDeathPose>& f);

 private:
  struct Rest {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 position{0.0f};
    glm::vec3 placed{0.0f};  // where the fall has put the part so far, on top of any motion of its own
  };
  void start(double now);
  void fallTo(float share);

  engine::Ref<Enemy> enemy_;
  std::vector<Rest> rests_;
  double started_ = -1.0;
};
