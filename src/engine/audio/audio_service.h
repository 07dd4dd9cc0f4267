// The audio service: the mixer, the listener and the one output, fed in the render stage.
//
//   world.service<engine::AudioService>().openDevice();           // a window or a page
//   world.service<engine::AudioService>().captureTo("run.wav", error);   // headless, in game time
//
// Without an output nothing is opened and nothing heard; sources still play through their
// clips in game time, so what the game sees of them does not depend on a device.
#pragma once

#include "engine/audio/audio_output.h"
#include "engine/audio/mixer.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/handle.h"
#include "engine/core/service.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AudioListener;
class AudioSource;
class WavCapture;

class AudioService : public Service {
 public:
  AudioService();
  ~AudioService() override;

  // The default device; false, with one info line, when there is none: the game plays silent.
  bool openDevice();
  // Every frame's mix from now on goes into FILE as it is made, closed by finishCapture. The
  // file is opened here: false, with `error` saying why, when it cannot be written. The sound
  // stops at `maxDataBytes`, the WAV format's limit but in tests.
  bool captureTo(const std::filesystem::path& file, std::string& error,
                 std::uint64_t maxDataBytes = WavWriter::kFormatMaxDataBytes);
  // The output goes on for `seconds` with the game stopped, so the last sounds are heard out.
  void ringOut(double seconds);
  // False, with `error` saying what the file holds, when not all of the sound reached it.
  bool finishCapture(std::string& error);

  Mixer& mixer() { return mixer_; }
  void setListener(AudioListener& listener);
  void clearListener(AudioListener& listener);

  // A voice of the source's clip with its volume, pitch (varied) and place; 0 when it has
  // nothing to play. The voice follows the source while it lives and stays where it was last.
  VoiceId play(AudioSource& source);
  // Glides every voice of the source that plays now to `gain` over `seconds` (Mixer::fade).
  void fade(const AudioSource& source, float gain, double seconds);

  void render(World& world) override;

 private:
  struct Emitter {
    VoiceId voice = 0;
    Ref<AudioSource> source;
    glm::vec3 position{0.0f};
    float volume = 1.0f;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
  };

  std::pair<float, float> gains(const Emitter& e) const;
  float varied(float pitch, float variation);

  Mixer mixer_;
  std::unique_ptr<AudioOutput> output_;
  WavCapture* capture_ = nullptr;  // output_, when it is a capture
  GameTimeFrames unheard_;
  Ref<AudioListener> listener_;
  std::vector<Emitter> emitters_;
  std::uint64_t random_ = 0x5eed;  // the service's own: sound never draws from the game's numbers
};

}  // namespace engine
