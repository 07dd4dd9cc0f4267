// The counter-spell icon's fades, the bad-spell animation, the G and H keys and the spell row.
#include "player_fixture.h"

#include "engine/tween/tween_animation.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "spellstride/combat/UISpellCast.h"
#include "spellstride/combat/UISpell_Image.h"
#include "spellstride/enemies/EnemySpot.h"
#include "spellstride/model/Spell.h"

namespace player_test {
namespace {

// Checks how UISpellCast turns channel events and key presses into changes on screen: the icon's
// sprite and alpha, the main canvas's alpha, the bad-spell animation and the row of spell slots.
// The fixture builds and wires the objects by hand before any frame runs. A test then publishes an
// event or presses a key, steps enough frames for the fade to finish and reads the end state. At
// 60 frames a second 0.3 s takes 18 frames, so this count leaves two to spare.
constexpr int kFade = 20;  // frames that cover a 0.3 s fade

class SpellDisplayTest : public PlayFixture {
 protected:
  SpellDisplayTest() {
    engine::Object& icon = world.createObject("CounterSpellIcon");
    image = &icon.addComponent<engine::Image>();
    iconGroup = &icon.addComponent<engine::CanvasGroup>();
    mainGroup = &world.createObject("Videos").addComponent<engine::CanvasGroup>();
    ui = &world.createObject("UI").addComponent<UISpellCast>();
    ui->SpellCastImage = image->ref<engine::Image>();
    ui->Videos_MainCanvasGroup = mainGroup->ref<engine::CanvasGroup>();
    fire = world.assets().load<Spell>("Caster/Fire");
    ice = world.assets().load<Spell>("Caster/Ice");
  }
  // Optional wiring: a test that does not call this leaves TweenOnBadSpell empty. The scale goes
  // from 1 to 2 in 0.5 s, which is 30 frames.
  engine::TweenAnimation& badSpellAnimation() {
    auto& shake = world.createObject("Shake").addComponent<engine::TweenAnimation>();
    // Without this the animation could start by itself, and a change of scale would not prove that
    // the failed cast caused it.
    shake.autoPlay = false;
    shake.animationType = engine::TweenAnimationType::Scale;
    shake.endValue = glm::vec3(2.0f);
    shake.duration = 0.5f;
    ui->TweenOnBadSpell = shake.ref<engine::TweenAnimation>();
    return shake;
  }
  // Builds a slot in its hidden state, out of the layout and at scale 0. The order of the calls is
  // the order of the row, because each slot is appended to SpellImages.
  UISpell_Image& slot(const std::string& name) {
    engine::Object& o = world.createObject(name);
    o.addComponent<engine::Image>();
    o.addComponent<engine::LayoutElement>().setIgnoreLayout(true);
    o.transform().setLocalScale(glm::vec3(0.0f));
    auto& s = o.addComponent<UISpell_Image>();
    ui->SpellImages.push_back(s.ref<UISpell_Image>());
    return s;
  }
  static bool laidOut(UISpell_Image& s) { return !s.getComponent<engine::LayoutElement>()->ignoreLayout(); }
  static std::shared_ptr<engine::Sprite> spriteOf(UISpell_Image& s) { return s.getComponent<engine::Image>()->sprite; }

  engine::Image* image = nullptr;
  engine::CanvasGroup* iconGroup = nullptr;
  engine::CanvasGroup* mainGroup = nullptr;
  UISpellCast* ui = nullptr;
  // Held for the whole test because the channel is given raw pointers, which do not keep a spell
  // alive.
  std::shared_ptr<Spell> fire, ice;
};

TEST_F(SpellDisplayTest, TheIconStartsHiddenShowsTheAnnouncedSpellAndHidesOnACast) {
  run(kFade);
  EXPECT_FLOAT_EQ(iconGroup->alpha(), 0.0f);
  GameAction::EnemyInRangeToShowCounterSpell.publish(fire.get());
  EXPECT_EQ(image->sprite, fire->sprite);  // at once, before the fade
  run(kFade);
  EXPECT_FLOAT_EQ(iconGroup->alpha(), 1.0f);
  GameAction::EnemyCounterSpellShouldDisappear.publish();
  run(kFade);
  EXPECT_FLOAT_EQ(iconGroup->alpha(), 0.0f);
  // Announced after a complete hide, to show that the icon can be used again with another spell.
  GameAction::EnemyInRangeToShowCounterSpell.publish(ice.get());
  EXPECT_EQ(image->sprite, ice->sprite);
  run(kFade);
  EXPECT_FLOAT_EQ(iconGroup->alpha(), 1.0f);
}

TEST_F(SpellDisplayTest, ANewAnnouncementOverAVisibleIconSwapsTheSpriteWithoutAFlicker) {
  run(1);
  GameAction::EnemyInRangeToShowCounterSpell.publish(fire.get());
  run(kFade);
  GameAction::EnemyInRangeToShowCounterSpell.publish(ice.get());
  EXPECT_EQ(image->sprite, ice->sprite);
  // Alpha is checked in every frame because a dip that recovers would not show in the final value.
  for (int i = 0; i < kFade; ++i) {
    run(1);
    EXPECT_FLOAT_EQ(iconGroup->alpha(), 1.0f);
  }
}

TEST_F(SpellDisplayTest, AFailedCastReplaysTheBadSpellAnimationAndLeavesTheIcon) {
  auto& shake = badSpellAnimation();
  run(1);
  GameAction::EnemyInRangeToShowCounterSpell.publish(fire.get());
  run(kFade);
  GameAction::FailSpellCasted.publish();
  // 15 of the 30 frames, so the scale must lie strictly between its two ends.
  run(15);
  const glm::vec3 midway = shake.transform().localScale();
  EXPECT_GT(midway.x, 1.0f);
  EXPECT_LT(midway.x, 2.0f);
  GameAction::FailSpellCasted.publish();  // from the beginning again
  run(1);
  // One frame into a replay the scale is back near 1; had the first run simply continued, it would
  // have passed midway.
  EXPECT_LT(shake.transform().localScale().x, midway.x);
  EXPECT_FLOAT_EQ(iconGroup->alpha(), 1.0f);
  EXPECT_EQ(image->sprite, fire->sprite);
}

TEST_F(SpellDisplayTest, AFailedCastWithoutAnAnimationDoesNothing) {
  // Gives any tween begun at the start time to end, so the count of 0 below means that the failure
  // started none.
  run(kFade);
  auto& tweens = world.service<engine::TweenService>();
  GameAction::FailSpellCasted.publish();
  EXPECT_EQ(tweens.runningCount(), 0u);
  EXPECT_FLOAT_EQ(iconGroup->alpha(), 0.0f);
}

TEST_F(SpellDisplayTest, GAndHFadeTheMainCanvasAndAreIgnoredWhileAFadeRuns) {
  run(1);
  input.keyDown(engine::Key::G);
  run(1);
  EXPECT_TRUE(ui->Videos_IsMainCanvasAnimating);
  input.keyDown(engine::Key::H);  // ignored: the G fade is still running
  run(kFade);
  EXPECT_FALSE(ui->Videos_IsMainCanvasAnimating);
  // G takes the alpha to 0. Had H been accepted during the fade, the canvas would have been sent
  // back towards 1.
  EXPECT_FLOAT_EQ(mainGroup->alpha(), 0.0f);
  input.keyDown(engine::Key::H);
  run(kFade);
  EXPECT_FLOAT_EQ(mainGroup->alpha(), 1.0f);
}

TEST_F(SpellDisplayTest, BothKeysInOneFrameStartBothFades) {
  run(kFade);
  auto& tweens = world.service<engine::TweenService>();
  const std::size_t before = tweens.runningCount();
  input.keyDown(engine::Key::G);
  input.keyDown(engine::Key::H);
  world.step(kDt);
  // The running-fade rule does not separate keys pressed in the same frame: G's fade does not stop
  // H's from starting, as it would one frame later.
  EXPECT_EQ(tweens.runningCount(), before + 2);
  run(kFade);
  EXPECT_FALSE(ui->Videos_IsMainCanvasAnimating);
}

TEST_F(SpellDisplayTest, TheRowShowsTheSpotsSpellsWhileThePlayerIsInsideIt) {
  auto& first = slot("Slot1");
  auto& second = slot("Slot2");
  auto& third = slot("Slot3");
  auto& spot = world.createObject("Spot").addComponent<EnemySpot>();
  // Two spells for three slots: they fill the row in sequence order, ice then fire, and the third
  // slot stays out of the layout.
  spot.SpellInSequence = {ice, fire};
  run(1);
  GameAction::PlayerEnteredSpotRadius.publish(&spot);
  run(kFade);
  EXPECT_TRUE(laidOut(first));
  EXPECT_TRUE(laidOut(second));
  EXPECT_FALSE(laidOut(third));
  EXPECT_EQ(spriteOf(first), ice->sprite);
  EXPECT_EQ(spriteOf(second), fire->sprite);
  EXPECT_EQ(first.transform().localScale(), glm::vec3(1.0f));
  GameAction::PlayerExitedSpot.publish(&spot);
  run(kFade);
  // Leaving undoes both parts of showing a slot, its place in the layout and its scale.
  EXPECT_FALSE(laidOut(first));
  EXPECT_FALSE(laidOut(second));
  EXPECT_EQ(second.transform().localScale(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace player_test
