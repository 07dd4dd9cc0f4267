// The time ring around the counter-spell icon: it runs down to the moment the chosen enemy's
// attack would land, as that enemy's own timing forecasts it, turning to the warning colour
// over the last WarningSeconds. Gone once the enemy is countered or dead, or the runner is;
// it stands still while the game is paused, as everything it reads does.
#pragma once

#include "engine/core/component.h"
#include "spellstride/core/Subscriptions.h"

#include <glm/vec4.hpp>

#include <optional>

namespace engine {
class Image;
}
class Enemy;
class SpellCaster;

class UISpellTimeRing : public engine::Component {
 public:
  engine::Ref<engine::Image> Ring;   // a Ring image; its fill shows the time left
  engine::Ref<engine::Image> Track;  // optional: the full ring's faint track, shown with it
  float WarningSeconds = 1.0f;
  glm::vec4 RingColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 WarningColor{1.0f, 0.2f, 0.15f, 1.0f};

  // What the ring shows: the seconds left to the hit, none while it is hidden.
  std::optional<float> SecondsLeft() const { return secondsLeft_; }
  void OnCountered();

  void onStart() override;
  void onLateUpdate() override;

  static void reflect(engine::Fields<UISpellTimeRing>& f);

 private:
  std::optional<float> forecastFor(const Enemy* enemy);
  void show(std::optional<float> seconds);

  engine::Ref<SpellCaster> caster_;
  const Enemy* chosen_ = nullptr;  // compared only, never reached through
  bool countered_ = false;
  float span_ = 0.0f;
  std::optional<float> secondsLeft_;
  Subscriptions subscriptions_{*this, engine::Until::Destroy};
};
