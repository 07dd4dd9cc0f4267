// The game scene's recogniser: each finished drawing is compared with the stored raw
// templates of its shape by $1, and the best name goes to the spell caster when its score is
// high enough.
#pragma once

#include "engine/core/component.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/gesture/DollarOneRecognizer.h"
#include "spellstride/gesture/DollarPRecognizer.h"
#include "spellstride/gesture/GestureTemplates.h"
#include "spellstride/gesture/ShapeAgreement.h"

#include <vector>

class GestureRecognizer : public engine::Component {
 public:
  // The lowest score accepted; a score equal to it passes.
  float correctRecognitionRange = 0.8f;

  void OnDrawFinished(const std::vector<DollarPoint>& points);

  void onEnable() override;

  static void reflect(engine::Fields<GestureRecognizer>& f);

 private:
  static GestureTemplates& _templates() { return GestureTemplates::Get(); }

  static DollarOneRecognizer _dollarOneRecognizer;
  // Held beside $1 but never selected in the game.
  static DollarPRecognizer _dollarPRecognizer;
  IRecognizer* _currentRecognizer = &_dollarOneRecognizer;
  ShapeAgreement _shapes;
  Subscriptions subscriptions_{*this, engine::Until::Disable};
};
