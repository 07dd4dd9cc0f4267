// Fuzzes the WAV readers (16-bit PCM, IMA ADPCM) the way the game meets a sound: the input is a
// clip's file in a scratch assets folder, loaded as an AudioClip, then played through the mixer
// at a pitch of the input's choosing so every decoded sample is read.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/audio/register_audio_types.h"
#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "scratch_dir.h"

namespace {

const ScratchDir& assets() {
  static const ScratchDir dir;
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setConsoleEnabled(false);
  engine::registerAudioTypes();
  assets().write("Audio/Fuzz.json", R"({"type": "AudioClip", "fields": {"file": "Audio/Fuzz.wav"}})");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  assets().write("Audio/Fuzz.wav", std::string_view(reinterpret_cast<const char*>(data), size));
  engine::AssetStore store(assets().path());
  const auto clip = store.load<engine::AudioClip>("Audio/Fuzz");
  if (!clip || clip->samples().empty()) return 0;
  // The last byte picks a pitch from a quarter to four times; a loop wraps around its end.
  const float rate = 0.25f + static_cast<float>(data[size - 1]) / 64.0f;
  engine::Mixer mixer;
  mixer.play({clip, rate, (data[size - 1] & 1) != 0, 1.0f, 0.5f});
  std::vector<std::int16_t> stereo(2 * 4096);
  mixer.mix(stereo);
  return 0;
}
