// The money label's text.
#include "spellstride/shell/UI_GameRoom.h"

#include <string>

void UI_GameRoom::UpdateMoneyText(std::int32_t money) {
  if (engine::Text* label = moneyText.get()) label->text = std::to_string(money);
}
