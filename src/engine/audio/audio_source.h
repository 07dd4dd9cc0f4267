// A sound in the scene: plays its clip on play (from code, a button, an editor-bound event or
// a clip event), at its volume and pitch, varied a little each time, once or in a loop.
//
// A one-shot rings out even when its object is disabled or destroyed (the click of a button
// that loads the next scene); a loop stops with it. Play on a one-shot starts another voice,
// so quick repeats overlap; on a loop that is playing it changes nothing.
#pragma once

#include "engine/audio/mixer.h"
#include "engine/core/component.h"

#include <memory>

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  float pitchVariation = 0.0f;  // each play's pitch is pitch × (1 ± up to this)
  bool loop = false;
  bool playOnAwake = false;    // plays whenever the object becomes active
  float spatialBlend = 0.0f;   // 0: the same in both ears at any distance; 1: placed in the world
  float minDistance = 1.0f;    // full volume up to here, then it falls with distance
  float maxDistance = 500.0f;  // no quieter beyond here

  void play();
  void stop();
  bool isPlaying() const;
  // Glides the voices playing now to `gain` times their volume over `seconds` of sound (a
  // duck, a fade-out); voices started later play at their volume.
  void fade(float gain, float seconds);

  void onEnable() override;
  void onDisable() override;

  static void reflect(Fields<AudioSource>& f);

 private:
  VoiceId voice_ = 0;  // the latest
};

}  // namespace engine
