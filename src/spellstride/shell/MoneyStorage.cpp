// Channel wiring of the money counter.
#include "spellstride/shell/MoneyStorage.h"

#include "engine/core/reflect_json.h"
#include "spellstride/core/Actions.h"

// The subscription lasts only until disable, so it is made again on every enable.
void MoneyStorage::onEnable() { subscriptions_.subscribe<&MoneyStorage::AddMoney>(Actions::AddMoney, this); }

// Publishes one refresh at start, with the effect flag off.
void MoneyStorage::onStart() { UpdateUI(false); }

void MoneyStorage::UpdateUI(bool showFx) { Actions::UpdateMoneyUI.publish(showFx); }

void MoneyStorage::reflect(engine::Fields<MoneyStorage>& f) {
  f.op("SetMoney", &MoneyStorage::SetMoney);
  f.op("AddMoney", &MoneyStorage::AddMoney);
}
