// 12 dB down over 0.3 s: the music is still there under the panel, well below the fanfare.
#include "spellstride/sound/MusicDucking.h"

#include "engine/audio/audio_source.h"
#include "engine/core/reflect_json.h"
#include "spellstride/core/GameAction.h"

namespace {

constexpr float kDuckedGain = 0.25f;  // -12 dB
constexpr float kGlideSeconds = 0.3f;

}  // namespace

void MusicDucking::Duck() {
  if (auto* music = Music.get()) music->fade(kDuckedGain, kGlideSeconds);
}

void MusicDucking::Restore() {
  if (auto* music = Music.get()) music->fade(1.0f, kGlideSeconds);
}

void MusicDucking::onEnable() {
  subscriptions_.subscribe<&MusicDucking::Duck>(GameAction::LevelWon, this);
  subscriptions_.subscribe<&MusicDucking::Duck>(GameAction::LevelFailed, this);
}

void MusicDucking::reflect(engine::Fields<MusicDucking>& f) {
  f.field("Music", &MusicDucking::Music);
  f.op("Duck", &MusicDucking::Duck).op("Restore", &MusicDucking::Restore);
}
