// Linear interpolation between clip samples: enough for short effects, and cheap.
#include "engine/audio/mixer.h"

#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kLongestFadeSeconds = 3600.0;  // keeps a glide's length in frames finite

}  // namespace

VoiceId Mixer::play(VoiceStart start) {
  if (!start.clip || start.clip->frameCount() == 0 || !(start.rate > 0.0f)) return 0;
  Voice voice;
  voice.id = nextId_++;
  voice.step = static_cast<double>(start.clip->sampleRate()) / kSampleRate * start.rate;
  voice.start = std::move(start);
  voices_.push_back(std::move(voice));
  return voices_.back().id;
}

// The pointer goes into voices_, so it holds only until a voice is added or erased.
Mixer::Voice* Mixer::find(VoiceId id) {
  const auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

void Mixer::stop(VoiceId id) {
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

bool Mixer::playing(VoiceId id) const {
  return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

void Mixer::setGains(VoiceId id, float left, float right) {
  if (Voice* voice = find(id)) {
    voice->start.left = left;
    voice->start.right = right;
  }
}

void Mixer::fade(VoiceId id, float gain, double seconds) {
  Voice* voice = find(id);
  if (!voice) return;
  const double length = seconds > 0.0 ? std::min(seconds, kLongestFadeSeconds) : 0.0;
  voice->fadeTarget = std::isfinite(gain) ? std::max(0.0f, gain) : 1.0f;
  voice->fadeFrames = static_cast<std::size_t>(std::lround(length * kSampleRate));
  voice->fadeStep = (voice->fadeTarget - voice->fade) / static_cast<float>(std::max<std::size_t>(voice->fadeFrames, 1));
  if (voice->fadeFrames == 0) voice->fade = voice->fadeTarget;
}

// The glide ends on its target exactly, whatever the steps added up to.
void Mixer::stepFade(Voice& voice) {
  if (voice.fadeFrames == 0) return;
  voice.fade = --voice.fadeFrames == 0 ? voice.fadeTarget : voice.fade + voice.fadeStep;
}

void Mixer::setMasterVolume(float volume) { master_ = std::clamp(std::isfinite(volume) ? volume : 1.0f, 0.0f, 1.0f); }

bool Mixer::render(Voice& voice, std::span<float> out, std::size_t frames) {
  const std::vector<float>& samples = voice.start.clip->samples();
  const double length = static_cast<double>(samples.size());
  for (std::size_t f = 0; f < frames; ++f) {
    if (voice.position >= length) {
      if (!voice.start.loop) return false;
      voice.position = std::fmod(voice.position, length);
    }
    stepFade(voice);
    const auto i = static_cast<std::size_t>(voice.position);
    const auto next = i + 1 < samples.size() ? i + 1 : (voice.start.loop ? 0 : i);
    const float t = static_cast<float>(voice.position - static_cast<double>(i));
    const float s = samples[i] + (samples[next] - samples[i]) * t;
    out[2 * f] += s * (voice.start.left * voice.fade);
    out[2 * f + 1] += s * (voice.start.right * voice.fade);
    voice.position += voice.step;
  }
  return voice.start.loop || voice.position < length;
}

void Mixer::mix(std::span<std::int16_t> stereo) {
  // Nothing plays and nothing is left in the limiter: silence, at no cost.
  if (voices_.empty() && limiter_.drained()) {
    std::fill(stereo.begin(), stereo.end(), std::int16_t{0});
    return;
  }
  const std::size_t frames = stereo.size() / 2;
  scratch_.assign(frames * 2, 0.0f);
  std::erase_if(voices_, [&](Voice& v) { return !render(v, scratch_, frames); });
  for (float& s : scratch_) s *= master_;
  limiter_.process(scratch_);
  // Muted after the limiter, so that what it still holds is not heard either.
  const float heard = muted_ ? 0.0f : 1.0f;
  for (std::size_t i = 0; i < frames * 2; ++i)
    stereo[i] = static_cast<std::int16_t>(std::lround(std::clamp(scratch_[i] * heard, -1.0f, 1.0f) * 32767.0f));
}

// Frames from the voice's position that surely start inside the clip, with a margin of two
// steps and far more than the rounding of the additions, so they need no end check.
std::size_t Mixer::framesClearOfEnd(const Voice& voice, double length) {
  const double room = (length - voice.position - length * 1e-12) / voice.step - 2.0;
  return room >= 1.0 ? static_cast<std::size_t>(std::min(room, 1e15)) : 0;
}

bool Mixer::skip(Voice& voice, std::size_t frames) {
  const double length = static_cast<double>(voice.start.clip->frameCount());
  // The same additions render makes, one per frame, so the voice ends on the same frame.
  for (std::size_t f = 0; f < frames;) {
    if (voice.position >= length) {
      if (!voice.start.loop) return false;
      voice.position = std::fmod(voice.position, length);
    }
    const std::size_t clear = std::max<std::size_t>(1, std::min(frames - f, framesClearOfEnd(voice, length)));
    for (std::size_t k = 0; k < clear; ++k) voice.position += voice.step;
    f += clear;
  }
  for (std::size_t k = std::min(frames, voice.fadeFrames); k > 0; --k) stepFade(voice);
  return voice.start.loop || voice.position < length;
}

void Mixer::advance(std::size_t frames) {
  std::erase_if(voices_, [&](Voice& v) { return !skip(v, frames); });
}

}  // namespace engine
