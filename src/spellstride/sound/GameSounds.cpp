// Channel handlers that only play sources: nothing here feeds back into the game.
#include "spellstride/sound/GameSounds.h"

#include "engine/audio/audio_source.h"
#include "engine/core/reflect_json.h"
#include "spellstride/core/DrawActions.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/gesture/DollarPoint.h"
#include "spellstride/sound/SoundSettings.h"

namespace {

constexpr std::size_t kFewestPointsOfAGlyph = 5;

void play(const engine::Ref<engine::AudioSource>& source) {
  if (auto* s = source.get()) s->Play();
}

}  // namespace

void GameSounds::onAwake() { SoundSettings::ApplyTo(world()); }

void GameSounds::onEnable() {
  GameAction::DrawingSpellStarted.subscribe<&GameSounds::OnDrawingStarted>(this);
  GameAction::DrawingSpellEnded.subscribe<&GameSounds::OnDrawingEnded>(this);
  DrawActions::OnDrawFinished.subscribe<&GameSounds::OnDrawFinished>(this);
  DrawActions::SendRecognitionResult.subscribe<&GameSounds::OnRecognised>(this);
  GameAction::FailSpellCasted.subscribe<&GameSounds::OnFailSpellCasted>(this);
  GameAction::PlayerDied.subscribe<&GameSounds::OnPlayerDied>(this);
  GameAction::LevelWon.subscribe<&GameSounds::OnLevelWon>(this);
}

void GameSounds::onDisable() {
  GameAction::DrawingSpellStarted.unsubscribe<&GameSounds::OnDrawingStarted>(this);
  GameAction::DrawingSpellEnded.unsubscribe<&GameSounds::OnDrawingEnded>(this);
  DrawActions::OnDrawFinished.unsubscribe<&GameSounds::OnDrawFinished>(this);
  DrawActions::SendRecognitionResult.unsubscribe<&GameSounds::OnRecognised>(this);
  GameAction::FailSpellCasted.unsubscribe<&GameSounds::OnFailSpellCasted>(this);
  GameAction::PlayerDied.unsubscribe<&GameSounds::OnPlayerDied>(this);
  GameAction::LevelWon.unsubscribe<&GameSounds::OnLevelWon>(this);
}

void GameSounds::onLateUpdate() {
  if (glyph_ == Glyph::Recognised) play(Recognised);
  if (glyph_ == Glyph::Drawn || glyph_ == Glyph::Failed) play(Failed);
  glyph_ = Glyph::None;
}

void GameSounds::OnDrawingStarted() { play(Stroke); }

void GameSounds::OnDrawingEnded() {
  if (auto* s = Stroke.get()) s->Stop();
}

void GameSounds::OnDrawFinished(const std::vector<DollarPoint>& points) {
  // A tap (on a panel's button, say) is no attempt at a glyph: it fails unheard.
  if (points.size() >= kFewestPointsOfAGlyph) glyph_ = Glyph::Drawn;
}

void GameSounds::OnRecognised(const std::string&) {
  if (glyph_ == Glyph::Drawn) glyph_ = Glyph::Recognised;
}

void GameSounds::OnFailSpellCasted() { glyph_ = Glyph::Failed; }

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
      .field("PlayerDeath", &GameSounds::PlayerDeath)
      .field("LevelWon", &GameSounds::LevelWon);
}
