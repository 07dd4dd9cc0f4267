// Channel wiring of the money counter.
#include "spellstride/shell/MoneyStorage.h"

#include "spellstride/core/Actions.h"

void MoneyStorage::onEnable() { Actions::AddMoney.subscribe<&MoneyStorage::AddMoney>(this); }

void MoneyStorage::onDisable() { Actions::AddMoney.unsubscribe<&MoneyStorage::AddMoney>(this); }

void MoneyStorage::onStart() { UpdateUI(false); }

void MoneyStorage::UpdateUI(bool showFx) { Actions::UpdateMoneyUI.publish(showFx); }
