// The money counter's place on the channels. Money is not earned anywhere yet: the
// operations are there for the controls and effects that will use them.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "spellstride/core/Subscriptions.h"

class MoneyStorage : public engine::Component {
 public:
  void SetMoney(std::int32_t) {}
  void AddMoney(std::int32_t) {}
  std::int32_t GetMoneyCount() const { return 0; }

  void onEnable() override;
  void onStart() override;

  static void reflect(engine::Fields<MoneyStorage>& f);

 private:
  // Asks every money display to refresh.
  void UpdateUI(bool showFx);
  Subscriptions subscriptions_{*this, engine::Until::Disable};
};
