// "Trace the shape" by the counter-spell icon the first time a new player meets an enemy,
// until their first accepted cast; after that, never again, across levels and restarts.
#pragma once

#include "engine/core/component.h"
#include "spellstride/core/Subscriptions.h"

namespace engine {
class CanvasGroup;
}
class Spell;

class FirstGlyphPrompt : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> Group;  // around the prompt's text

  bool Showing() const;

  void onStart() override;

  static void reflect(engine::Fields<FirstGlyphPrompt>& f);

 private:
  void OnCounterSpellShown(Spell* spell);
  void OnCastAccepted();
  void SetShown(bool shown);

  bool taught_ = false;
  Subscriptions subscriptions_{*this, engine::Until::Destroy};
};
