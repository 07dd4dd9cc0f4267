// The cost of sound per frame: mixing 1/60 s (368 frames of 22,050 Hz stereo) of N looping
// voices, what the audio service does once a frame whether it feeds a device or a file.
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void MixFrame(benchmark::State& state) {
  engine::Mixer mixer;
  std::vector<float> tone(22050);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.1f * std::sin(0.05f * static_cast<float>(i));
  const auto clip = std::make_shared<engine::AudioClip>(22050, std::move(tone));
  // Slightly different rates, as the pitch variation gives: no two voices step alike.
  for (int v = 0; v < state.range(0); ++v) mixer.play({clip, 1.0f + 0.01f * v, true, 0.5f, 0.5f});
  std::vector<std::int16_t> frame(2 * 368);
  for (auto _ : state) {
    mixer.mix(frame);
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(MixFrame)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
