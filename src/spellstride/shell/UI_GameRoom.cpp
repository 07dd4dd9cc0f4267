// The money label's text.
#include "spellstride/shell/UI_GameRoom.h"

#include "engine/core/reflect_json.h"

#include <string>

void UI_GameRoom::UpdateMoneyText(std::int32_t money) {
  // The digits have no grouping and no icon markup: 1500 gives "1500" and -5 gives "-5".
  if (engine::Text* label = moneyText.get()) label->text = std::to_string(money);
}

void UI_GameRoom::reflect(engine::Fields<UI_GameRoom>& f) {
  f.field("moneyText", &UI_GameRoom::moneyText);
  f.op("UpdateMoneyText", &UI_GameRoom::UpdateMoneyText);
}
