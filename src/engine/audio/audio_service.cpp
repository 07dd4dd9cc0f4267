// Placing voices: inverse-distance attenuation between the source's two distances and an
// equal-power pan across the listener's right-hand axis.
#include "engine/audio/audio_service.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/openal_output.h"
#include "engine/audio/wav_capture.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// Turns playing sources into mixer voices with a left and a right gain, and moves the mix on once
// per frame. play() starts a voice and keeps an emitter for it; render() drops ended emitters,
// follows their sources, sets new gains and then pumps the output. openDevice() and captureTo()
// each replace the single output, and capture_ is set only while that output is a capture.
AudioService::AudioService() = default;
AudioService::~AudioService() = default;

bool AudioService::openDevice() {
  std::string error;
  auto device = OpenALOutput::open(mixer_, error);
  if (!device) {
    log::info("AUDIO: " + error + "; the game plays without sound");
    return false;
  }
  output_ = std::move(device);
  // The assignment above destroyed any capture that was the output, so the pointer to it must go
  // too.
  capture_ = nullptr;
  return true;
}

bool AudioService::captureTo(const std::filesystem::path& file, std::string& error, std::uint64_t maxDataBytes) {
  // A capture already running ends first, so its last piece cannot land in the new file.
  capture_ = nullptr;
  output_.reset();
  auto capture = WavCapture::open(file, error, maxDataBytes);
  if (!capture) return false;
  capture_ = capture.get();
  output_ = std::move(capture);
  return true;
}

void AudioService::ringOut(double seconds) {
  if (output_) output_->pump(mixer_, seconds);
}

bool AudioService::finishCapture(std::string& error) {
  if (!capture_) {
    error = "no capture was started";
    return false;
  }
  return capture_->finish(error);
}

void AudioService::setListener(AudioListener& listener) { listener_ = listener.ref<AudioListener>(); }

// Disabling a listener that a newer one has replaced leaves the newer one in use.
void AudioService::clearListener(AudioListener& listener) {
  if (listener_.get() == &listener) listener_.reset();
}

float AudioService::varied(float pitch, float variation) {
  // SplitMix64: a fixed sequence, so a captured run repeats sample for sample.
  std::uint64_t z = (random_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  const float unit = static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);  // [0, 1)
  // With pitch 1 and variation 0.1, unit 0 gives 0.9 and unit 0.5 gives 1.0; 1.1 is approached but
  // not reached.
  return pitch * (1.0f + variation * (2.0f * unit - 1.0f));
}

VoiceId AudioService::play(AudioSource& source) {
  if (!source.clip) return 0;
  // Volume, blend and distances are fixed here for the life of the voice; render() refreshes only
  // the position.
  Emitter e{0,
            source.ref<AudioSource>(),
            source.transform().position(),
            std::max(0.0f, source.volume),
            std::clamp(source.spatialBlend, 0.0f, 1.0f),
            std::max(1e-3f, source.minDistance),
            std::max(source.minDistance, source.maxDistance)};
  const auto [left, right] = gains(e);
  e.voice =
      mixer_.play({source.clip, varied(source.pitch, std::max(0.0f, source.pitchVariation)), source.loop, left, right});
  const VoiceId voice = e.voice;
  if (voice) emitters_.push_back(std::move(e));
  return voice;
}

void AudioService::fade(const AudioSource& source, float gain, double seconds) {
  for (const Emitter& e : emitters_)
    if (e.source.get() == &source) mixer_.fade(e.voice, gain, seconds);
}

std::pair<float, float> AudioService::gains(const Emitter& e) const {
  const AudioListener* listener = listener_.get();
  if (!listener || e.spatialBlend <= 0.0f) return {e.volume, e.volume};
  const glm::vec3 offset = e.position - listener->transform().position();
  const float distance = glm::length(offset);
  const float clamped = std::clamp(distance, e.minDistance, e.maxDistance);
  // With minDistance 2, a source 8 away gets 0.25; nearer than 2 it stays at 1, and past
  // maxDistance it falls no further.
  const float attenuation = e.minDistance / clamped;
  // A source on top of the listener has no direction, so it is centred instead of dividing by
  // almost zero.
  const float pan = distance > 1e-4f ? glm::dot(offset / distance, listener->transform().right()) : 0.0f;
  // sqrt(2) keeps a centred sound at the volume it has without a listener.
  const float angle = (e.spatialBlend * pan + 1.0f) * glm::quarter_pi<float>();
  // At blend 0.5 an attenuation of 0.25 becomes 1 + 0.5 * -0.75 = 0.625.
  const float gain = e.volume * (1.0f + e.spatialBlend * (attenuation - 1.0f)) * glm::root_two<float>();
  return {gain * std::cos(angle), gain * std::sin(angle)};
}

void AudioService::render(World& world) {
  std::erase_if(emitters_, [&](const Emitter& e) { return !mixer_.playing(e.voice); });
  for (Emitter& e : emitters_) {
    // Once its source is gone, a voice still playing stays at the last known position.
    if (const AudioSource* source = e.source.get()) e.position = source->transform().position();
    const auto [left, right] = gains(e);
    mixer_.setGains(e.voice, left, right);
  }
  const double dt = world.clock().deltaTime;
  // Without an output the mixer still advances by game time, so voices can end and their emitters
  // be dropped.
  if (output_)
    output_->pump(mixer_, dt);
  else
    mixer_.advance(unheard_.take(dt, Mixer::kSampleRate));
}

}  // namespace engine
