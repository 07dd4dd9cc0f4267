// The level's moments heard: the stroke while the finger draws, the outcome of each glyph
// (recognised, refused by the caster, or a soft fizzle when nothing was recognised), the
// player's death and the level won. It applies the sound settings when the level loads.
#pragma once

#include "engine/core/component.h"
#include "spellstride/core/Subscriptions.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
}
struct DollarPoint;
enum class EnemyType;

class GameSounds : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> Stroke;  // a loop
  engine::Ref<engine::AudioSource> Recognised;
  engine::Ref<engine::AudioSource> Failed;
  engine::Ref<engine::AudioSource> Fizzle;  // No Match
  engine::Ref<engine::AudioSource> PlayerDeath;
  engine::Ref<engine::AudioSource> LevelWon;

  void onAwake() override;
  void onEnable() override;
  // The whole road from a lifted finger to a cast runs inside one frame; its end is judged here.
  void onLateUpdate() override;

  static void reflect(engine::Fields<GameSounds>& f);

 private:
  void OnDrawingStarted();
  void OnDrawingEnded();
  void OnDrawFinished(const std::vector<DollarPoint>& points);
  void OnRecognised(const std::string& name);
  void OnFailSpellCasted();
  void OnPlayerDied(EnemyType killer);
  void OnLevelWon();

  // What this frame brought.
  bool drawn_ = false;
  bool recognised_ = false;
  bool refused_ = false;
  bool deathHeard_ = false;  // PlayerDied may come more than once for one death
  Subscriptions subscriptions_{*this, engine::Until::Disable};
};
