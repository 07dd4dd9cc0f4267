// Fades of the counter-spell icon and the main canvas group, and the spell-sequence row.
#include "spellstride/combat/UISpellCast.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "spellstride/combat/UISpell_Image.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/enemies/EnemySpot.h"
#include "spellstride/model/Spell.h"

#include <algorithm>

// Listens to the game's channels and turns them into fades, a failure animation and a row of spell
// icons. The icon starts faded out, then an enemy in range fades it in and a counter-spell cast
// fades it out. Entering a spot's radius fills the free slots of the row and leaving hides them.
// Apart from the channels, onUpdate polls two keys for the main canvas, with one flag shared
// between the key check and the fade's completion.
void UISpellCast::onStart() {
  fadeCounterSpell(0.0f);
  subscriptions_.subscribe<&UISpellCast::ShowCounterSpellImage>(GameAction::EnemyInRangeToShowCounterSpell, this);
  subscriptions_.subscribe<&UISpellCast::HideCounterSpellImage>(GameAction::EnemyCounterSpellShouldDisappear, this);
  subscriptions_.subscribe<&UISpellCast::OnFailSpellCasted>(GameAction::FailSpellCasted, this);
  subscriptions_.subscribe<&UISpellCast::ShowSpotSpells>(GameAction::PlayerEnteredSpotRadius, this);
  subscriptions_.subscribe<&UISpellCast::HideSpotSpells>(GameAction::PlayerExitedSpot, this);
}

void UISpellCast::ShowCounterSpellImage(Spell* spell) {
  if (!spell) return;
  // The sprite changes at once, so a new enemy's icon never fades in over the old one.
  if (auto* image = SpellCastImage.get()) image->sprite = spell->sprite;
  fadeCounterSpell(1.0f);
}

void UISpellCast::HideCounterSpellImage() { fadeCounterSpell(0.0f); }

void UISpellCast::OnFailSpellCasted() {
  auto* tween = TweenOnBadSpell.get();
  if (!tween) return;
  // Restarting before playing lets a second failure show from the beginning even if the last
  // animation is still running.
  tween->doRestart();
  tween->doPlay();
}

// A new fade does not stop one still running: the later one simply wins at the end.
void UISpellCast::fadeCounterSpell(float alpha) {
  engine::Image* image = SpellCastImage.get();
  if (!image) return;
  // The fade works on a canvas group on the image's own object; without one the icon keeps its
  // opacity.
  if (auto* group = image->getComponent<engine::CanvasGroup>())
    world().service<engine::TweenService>().fade(*group, alpha, SpellImage_FadeAnimation_Duration);
}

void UISpellCast::onUpdate() {
  // Keys pressed during a main canvas fade are dropped, not queued.
  if (Videos_IsMainCanvasAnimating) return;
  const engine::InputState& input = world().input();
  if (input.keyDown(engine::Key::G)) fadeMainCanvas(0.0f);
  if (input.keyDown(engine::Key::H)) fadeMainCanvas(1.0f);
}

void UISpellCast::fadeMainCanvas(float alpha) {
  engine::CanvasGroup* group = Videos_MainCanvasGroup.get();
  if (!group) return;
  // Set only after the group is known to exist; otherwise no fade would complete to clear it, and
  // the keys would stay locked.
  Videos_IsMainCanvasAnimating = true;
  world()
      .service<engine::TweenService>()
      .fade(*group, alpha, SpellImage_FadeAnimation_Duration)
      .onComplete([self = ref<UISpellCast>()] {
        // The component may be gone when the fade ends, so it is reached through a ref and not a
        // captured this.
        if (auto* ui = self.get()) ui->Videos_IsMainCanvasAnimating = false;
      });
}

void UISpellCast::ShowSpotSpells(EnemySpot* spot) {
  if (!spot) return;
  for (const auto& spell : spot->GetSequenceList()) {
    if (!spell) continue;
    const auto slot = std::find_if(SpellImages.begin(), SpellImages.end(),
                                   [](const engine::Ref<UISpell_Image>& s) { return s && s->IsFree(); });
    // Spells beyond the free slots are not shown: with four spells and three free slots the first
    // three appear.
    if (slot == SpellImages.end()) return;
    (*slot)->SetupSpriteAndShow(spell->sprite);
  }
}

void UISpellCast::HideSpotSpells(EnemySpot*) {
  for (const auto& slot : SpellImages)
    if (auto* s = slot.get()) s->Hide();
}

void UISpellCast::reflect(engine::Fields<UISpellCast>& f) {
  f.field("SpellCastImage", &UISpellCast::SpellCastImage, engine::Required)
      .field("SpellImage_FadeAnimation_Duration", &UISpellCast::SpellImage_FadeAnimation_Duration)
      .field("TweenOnBadSpell", &UISpellCast::TweenOnBadSpell)
      .field("Videos_MainCanvasGroup", &UISpellCast::Videos_MainCanvasGroup, engine::Required)
      .field("SpellImages", &UISpellCast::SpellImages);
}
