// The in-level money label and its effect, refreshed on the money channel. What it shows is
// not decided yet, so a refresh changes nothing.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/text.h"
#include "spellstride/core/Subscriptions.h"

class UI_MoneyDisplay : public engine::Component {
 public:
  // The label's markup for the inline money icon.
  static constexpr std::string_view moneyIcon = "<sprite index=\"0\">";

  engine::Ref<engine::Text> moneyText;
  engine::Ref<engine::ParticleSystem> moneyGetFx;

  void onEnable() override;

  static void reflect(engine::Fields<UI_MoneyDisplay>& f);

 private:
  void UpdateText(bool) {}
  Subscriptions subscriptions_{*this, engine::Until::Disable};
};
