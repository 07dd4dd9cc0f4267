// An enemy heard: its attack sound once, when it starts its attack.
#pragma once

#include "engine/core/component.h"

namespace engine {
class AudioSource;
}
class Enemy;

class EnemySounds : public engine::Component {
 public:
  engine::Ref<::Enemy> Enemy;
  engine::Ref<engine::AudioSource> Attack;

  void onUpdate() override;

  static void reflect(engine::Fields<EnemySounds>& f);

 private:
  bool attackHeard_ = false;
};
