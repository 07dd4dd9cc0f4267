// The game scene's recogniser: each finished drawing is compared with the stored raw
// templates of its shape by $1, and the best name goes to the spell caster when its score is
// high enough.
#pragma once

#include "engine/core/component.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/gesture/GestureTemplates.h"
#include "spellstride/gesture/Recognizers.h"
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

  // $1; the world's $P is never selected in the game.
  IRecognizer& _currentRecognizer() const { return Recognizers::of(world()).dollarOne; }
  ShapeAgreement _shapes;
  Subscriptions subscriptions_{*this, engine::Until::Disable};
};
