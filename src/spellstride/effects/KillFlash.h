// An enemy's death seen: its meshes flash and the camera shakes, the frame its status turns to
// dead, whatever killed it. Put it on the enemy's object; it only reads the enemy.
#pragma once

#include "engine/core/component.h"
#include "spellstride/effects/MeshFlash.h"

#include <glm/vec4.hpp>

class Enemy;

class KillFlash : public engine::Component {
 public:
  glm::vec4 FlashColor{1.0f, 1.0f, 0.9f, 0.85f};
  float FlashSeconds = 0.35f;
  float ShakeStrength = 1.0f;

  void onStart() override;
  void onUpdate() override;

  static void reflect(engine::Fields<KillFlash>& f);

 private:
  engine::Ref<Enemy> enemy_;
  MeshFlash flash_;
  bool seen_ = false;
};
