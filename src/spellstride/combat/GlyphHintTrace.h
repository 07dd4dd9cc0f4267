// The first time a spell is asked for in a run, a faint dot with a fading tail runs once along
// its glyph over the drawing canvas, the way the templates draw it. The dots are UI images over
// the canvas: they catch no pointer and leave the canvas's own pixels alone. While a finger
// is down the trace waits, hidden.
#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "spellstride/combat/GlyphTracePath.h"
#include "spellstride/core/Subscriptions.h"

#include <string>
#include <vector>

namespace engine {
class Image;
}
namespace Inkpad {
class Drawable;
}
class Spell;

class GlyphHintTrace : public engine::Component {
 public:
  engine::Ref<Inkpad::Drawable> Surface;         // whose canvas the trace runs over
  std::vector<engine::Ref<engine::Image>> Dots;  // the head first, then the tail
  float TraceSeconds = 1.8f;                     // the head's run from start to end
  float TailSpacing = 0.03f;                     // of the path, between neighbouring dots
  float HeadAlpha = 0.6f;

  // Handler of GameAction.EnemyInRangeToShowCounterSpell.
  void OnCounterSpellShown(Spell* spell);
  // Whether this run has shown the spell's trace already; the record lives as long as the
  // process, so a retried or later level does not show it again.
  static bool AlreadyShown(const std::string& spellName);
  // A new run in the same process (the tests start several).
  static void ForgetShown();

  void onStart() override;

  static void reflect(engine::Fields<GlyphHintTrace>& f);

 private:
  engine::Routine Run(GlyphTracePath path);
  void Place(const GlyphTracePath& path, float headFraction);
  void HideDots();
  bool FingerDown() const;
  Subscriptions subscriptions_{*this, engine::Until::Destroy};
};
