// Channel wiring of the money label.
#include "spellstride/shell/UI_MoneyDisplay.h"

#include "spellstride/core/Actions.h"

void UI_MoneyDisplay::onEnable() {
  subscriptions_.subscribe<&UI_MoneyDisplay::UpdateText>(Actions::UpdateMoneyUI, this);
}
