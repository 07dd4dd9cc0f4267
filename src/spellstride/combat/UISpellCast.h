// The on-screen side of casting: fades the chosen enemy's counter-spell icon in, fades it out
// on a successful cast, plays the bad-spell animation on a failed one; G and H fade the
// main canvas group out and in.
#pragma once

#include "engine/core/component.h"
#include "spellstride/core/Subscriptions.h"

#include <vector>

namespace engine {
class CanvasGroup;
class Image;
class TweenAnimation;
}  // namespace engine
class EnemySpot;
class Spell;
class UISpell_Image;

class UISpellCast : public engine::Component {
 public:
  engine::Ref<engine::Image> SpellCastImage;  // its object carries the canvas group that fades
  float SpellImage_FadeAnimation_Duration = 0.3f;
  engine::Ref<engine::TweenAnimation> TweenOnBadSpell;  // optional
  engine::Ref<engine::CanvasGroup> Videos_MainCanvasGroup;
  // The row that shows an encounter's spells while the player is inside its radius.
  std::vector<engine::Ref<UISpell_Image>> SpellImages;

  bool Videos_IsMainCanvasAnimating = false;

  void ShowCounterSpellImage(Spell* spell);
  void HideCounterSpellImage();
  void OnFailSpellCasted();
  // Fills free slots with the spot's spells, in order; hides every slot.
  void ShowSpotSpells(EnemySpot* spot);
  void HideSpotSpells(EnemySpot* spot);

  void onStart() override;
  void onUpdate() override;

  static void reflect(engine::Fields<UISpellCast>& f);

 private:
  void fadeCounterSpell(float alpha);
  void fadeMainCanvas(float alpha);
  Subscriptions subscriptions_{*this, engine::Until::Destroy};
};
