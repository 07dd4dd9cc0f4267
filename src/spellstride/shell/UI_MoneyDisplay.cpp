// Channel wiring of the money label.
#include "spellstride/shell/UI_MoneyDisplay.h"

#include "engine/core/reflect_json.h"
#include "spellstride/core/Actions.h"

void UI_MoneyDisplay::onEnable() {
  // Made again on every enable, as it ends on disable. The handler receives the showFx flag that
  // MoneyStorage publishes.
  subscriptions_.subscribe<&UI_MoneyDisplay::UpdateText>(Actions::UpdateMoneyUI, this);
}

void UI_MoneyDisplay::reflect(engine::Fields<UI_MoneyDisplay>& f) {
  f.field("moneyText", &UI_MoneyDisplay::moneyText);
  f.field("moneyGetFx", &UI_MoneyDisplay::moneyGetFx);
}
