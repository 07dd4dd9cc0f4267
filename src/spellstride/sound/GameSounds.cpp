// Channel handlers that only play sources: nothing here feeds back into the game.
#include "spellstride/sound/GameSounds.h"

#include "engine/audio/audio_source.h"
#include "engine/core/reflect_json.h"
#include "spellstride/core/DrawActions.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/gesture/DollarPoint.h"
#include "spellstride/sound/SoundSettings.h"

namespace {

// Plays the level's sounds from events, some at once and the glyph's outcome late. The drawing,
// recognition and failure handlers only move glyph_ along during a frame; onLateUpdate then plays
// one sound for where it ended and resets it. This way a glyph that passes through several states
// in a frame is heard once.
constexpr std::size_t kFewestPointsOfAGlyph = 5;

void play(const engine::Ref<engine::AudioSource>& source) {
  if (auto* s = source.get()) s->play();
}

}  // namespace

void GameSounds::onAwake() { SoundSettings::ApplyTo(world()); }

void GameSounds::onEnable() {
  subscriptions_.subscribe<&GameSounds::OnDrawingStarted>(GameAction::DrawingSpellStarted, this);
  subscriptions_.subscribe<&GameSounds::OnDrawingEnded>(GameAction::DrawingSpellEnded, this);
  subscriptions_.subscribe<&GameSounds::OnDrawFinished>(DrawActions::OnDrawFinished, this);
  subscriptions_.subscribe<&GameSounds::OnRecognised>(DrawActions::SendRecognitionResult, this);
  subscriptions_.subscribe<&GameSounds::OnFailSpellCasted>(GameAction::FailSpellCasted, this);
  subscriptions_.subscribe<&GameSounds::OnPlayerDied>(GameAction::PlayerDied, this);
  subscriptions_.subscribe<&GameSounds::OnLevelWon>(GameAction::LevelWon, this);
}

void GameSounds::onLateUpdate() {
  // Judged from what the frame brought, whatever order the channels ran in: the recogniser
  // may answer before this component hears of the drawing.
  if (refused_)
    play(Failed);
  else if (drawn_ && recognised_)
    play(Recognised);
  else if (drawn_)
    play(Fizzle ? Fizzle : Failed);  // a level without a fizzle buzzes
  drawn_ = recognised_ = refused_ = false;
}

void GameSounds::OnDrawingStarted() { play(Stroke); }

void GameSounds::OnDrawingEnded() {
  // The stroke is a loop, so it sounds on until it is stopped.
  if (auto* s = Stroke.get()) s->stop();
}

void GameSounds::OnDrawFinished(const std::vector<DollarPoint>& points) {
  // A tap (on a panel's button, say) is no attempt at a glyph: it fails unheard.
  drawn_ = points.size() >= kFewestPointsOfAGlyph;
}

void GameSounds::OnRecognised(const std::string&) { recognised_ = true; }

void GameSounds::OnFailSpellCasted() { refused_ = true; }

void GameSounds::OnPlayerDied(EnemyType) {
  if (deathHeard_) return;
  deathHeard_ = true;
  play(PlayerDeath);
}

void GameSounds::OnLevelWon() { play(LevelWon); }

void GameSounds::reflect(engine::Fields<GameSounds>& f) {
  f.field("Stroke", &GameSounds::Stroke)
      .field("Recognised", &GameSounds::Recognised)
      .field("Failed", &GameSounds::Failed)
      .field("Fizzle", &GameSounds::Fizzle)
      .field("PlayerDeath", &GameSounds::PlayerDeath)
      .field("LevelWon", &GameSounds::LevelWon);
}
