// The game room's money label.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/ui/text.h"

class UI_GameRoom : public engine::Component {
 public:
  // The label's markup for the inline money icon.
  static constexpr std::string_view moneyIcon = "<sprite index=\"0\">";

  engine::Ref<engine::Text> moneyText;

  // Shows the amount in plain digits; an unset or destroyed label is left alone.
  void UpdateMoneyText(std::int32_t money);

  static void reflect(engine::Fields<UI_GameRoom>& f);
};
