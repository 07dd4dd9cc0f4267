// Levels told apart by their scenes, decided by their panels, counted from the game's own events.
#include "app/level_tally.h"

#include "engine/core/world.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/gesture/UiPointer.h"
#include "spellstride/player/DrawingInput.h"
#include "spellstride/shell/LevelManager.h"
#include "spellstride/shell/UserPreferences.h"

// The win panel is asked first, so it decides if both are up. A panel that isn't set counts as not
// showing.
std::optional<bool> levelDecided(const LevelManager& manager) {
  if (manager.LevelCompletedGO && manager.LevelCompletedGO->activeInHierarchy()) return true;
  if (manager.LevelFailedGO && manager.LevelFailedGO->activeInHierarchy()) return false;
  return std::nullopt;
}

int savedLevel() { return UserPreferences::instance() ? UserPreferences::instance()->playerData.level : -1; }

LevelTally::LevelTally() {
  subscriptions_.subscribe<&LevelTally::OnCastAccepted>(GameAction::EnemyCounterSpellShouldDisappear, this);
}

void LevelTally::OnCastAccepted() {
  // Casts accepted after the verdict, before the next level scene starts a watch, are left out.
  if (watching_) ++accepted_;
}

void LevelTally::afterFrame(engine::World& world) {
  const auto* manager = world.findFirst<LevelManager>();
  // A scene without a LevelManager neither starts nor ends a watch.
  if (!manager) return;
  const double now = world.clock().time;
  if (world.activeSceneId() != sceneId_) {
    sceneId_ = world.activeSceneId();
    startedAt_ = now;
    watching_ = true;
    casts_ = accepted_ = 0;
  }
  if (!watching_) return;
  // A tap on the pause button or its panel is no drawing.
  if (DrawingInput::StartsThisFrame(world.input()) && !UiPointer::Owns(world)) ++casts_;
  // Asked after the cast count, so a drawing begun in the deciding frame is still in the outcome.
  const auto won = levelDecided(*manager);
  if (!won) return;
  LevelOutcome outcome;
  outcome.level = savedLevel();
  outcome.won = *won;
  outcome.seconds = now - startedAt_;
  outcome.casts = casts_;
  outcome.accepted = accepted_;
  report_.levels.push_back(outcome);
  // The panel stays up in later frames; without this, each of them would add the same level to the
  // report again.
  watching_ = false;
}
