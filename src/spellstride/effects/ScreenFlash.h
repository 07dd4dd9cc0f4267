// The whole screen flashes once at the player's death (red) and at the finish (gold), over the
// panel that comes up at the same moment, so the moment reads even behind the panel's veil.
// The veil is a full-screen UI image catching no pointer, on a canvas above the panels.
#pragma once

#include "engine/core/component.h"
#include "spellstride/core/Subscriptions.h"

#include <glm/vec4.hpp>

namespace engine {
class Image;
}
enum class EnemyType;

class ScreenFlash : public engine::Component {
 public:
  engine::Ref<engine::Image> Veil;
  glm::vec4 DeathColor{0.85f, 0.05f, 0.05f, 0.45f};
  glm::vec4 FinishColor{1.0f, 0.85f, 0.35f, 0.5f};
  float Seconds = 0.5f;

  void onAwake() override;
  void onEnable() override;
  void onUpdate() override;

  static void reflect(engine::Fields<ScreenFlash>& f);

 private:
  void OnPlayerDied(EnemyType killer);
  void OnPlayerEnteredMeta();
  void flash(glm::vec4 colour);

  glm::vec4 colour_{0.0f};
  double started_ = 0.0;
  bool running_ = false;
  bool diedSeen_ = false;
  bool finishSeen_ = false;
  Subscriptions subscriptions_{*this, engine::Until::Disable};
};
