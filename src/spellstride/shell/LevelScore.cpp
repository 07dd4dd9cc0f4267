// Counting a level's casts and stopped blows for its grade.
#include "spellstride/shell/LevelScore.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "spellstride/core/GameAction.h"

void LevelScore::onStart() {
  // The win is stamped from the same clock, so the difference of the two is the level's time.
  startedAt_ = world().clock().time;
  subscriptions_.subscribe<&LevelScore::OnCastAccepted>(GameAction::EnemyCounterSpellShouldDisappear, this);
  subscriptions_.subscribe<&LevelScore::OnCastFailed>(GameAction::FailSpellCasted, this);
  subscriptions_.subscribe<&LevelScore::OnPlayerGetHit>(GameAction::PlayerGetHit, this);
  subscriptions_.subscribe<&LevelScore::OnBarrierStatusChanged>(GameAction::PlayerBarrierStatusChanged, this);
  subscriptions_.subscribe<&LevelScore::OnLevelWon>(GameAction::LevelWon, this);
}

// Before the win the time runs on with the clock; afterwards it stays fixed: started at 12.0 and
// won at 95.5 gives 83.5 however late this is called.
LevelResult LevelScore::Result() const {
  LevelResult result;
  result.seconds = wonAt_.value_or(world().clock().time) - startedAt_;
  result.firstStrokeCasts = firstStrokeCasts_;
  result.hitsTaken = hitsTaken_;
  // Uses the count of failed casts, not firstStrokeCasts_, so a failure with no accepted cast
  // after it still counts against the stars.
  result.stars = starsFor(failedCasts_ == 0, hitsTaken_);
  return result;
}

// However many failures come before it, they spoil only this one cast: fail, fail, accept, accept
// gives 2 accepted and 1 first-stroke.
void LevelScore::OnCastAccepted() {
  if (wonAt_) return;
  ++acceptedCasts_;
  if (!failedBeforeNextCast_) ++firstStrokeCasts_;
  failedBeforeNextCast_ = false;
}

void LevelScore::OnCastFailed() {
  if (wonAt_) return;
  ++failedCasts_;
  failedBeforeNextCast_ = true;
}

// A hit while unshielded is the player's death, which no win follows; only stopped ones count.
void LevelScore::OnPlayerGetHit(EnemyType) {
  if (shielded_ && !wonAt_) ++hitsTaken_;
}

// Keeps the latest status for OnPlayerGetHit; until one arrives the player counts as unshielded.
void LevelScore::OnBarrierStatusChanged(bool raised) { shielded_ = raised; }

void LevelScore::OnLevelWon() {
  // The first win stands if the channel fires again; once set, wonAt_ also stops the cast and hit
  // counters.
  if (!wonAt_) wonAt_ = world().clock().time;
}

void LevelScore::reflect(engine::Fields<LevelScore>&) {}
