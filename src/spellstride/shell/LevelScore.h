// What the win panel grades a level by, counted from the game's own channels while it plays:
// the time to the win, the counter-spells cast with no wrong spell before them, and the blows
// that the barrier stopped (an unstopped one would have ended the level).
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/shell/BestResults.h"

enum class EnemyType;

class LevelScore : public engine::Component {
 public:
  // The level so far, or up to its win once it is won.
  LevelResult Result() const;
  int AcceptedCasts() const { return acceptedCasts_; }

  void onStart() override;

  static void reflect(engine::Fields<LevelScore>& f);

 private:
  void OnCastAccepted();
  void OnCastFailed();
  void OnPlayerGetHit(EnemyType enemyType);
  void OnBarrierStatusChanged(bool raised);
  void OnLevelWon();

  double startedAt_ = 0.0;
  std::optional<double> wonAt_;
  int acceptedCasts_ = 0;
  int firstStrokeCasts_ = 0;
  int failedCasts_ = 0;
  // A failed cast since the last accepted one: the next enemy was not struck at the first try.
  bool failedBeforeNextCast_ = false;
  bool shielded_ = false;
  int hitsTaken_ = 0;
  Subscriptions subscriptions_{*this, engine::Until::Destroy};
};
