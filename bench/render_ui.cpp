// The drawing canvas's per-frame texture work and one frame of the UI's layout and pointer routing.
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_rect.h"

#include <benchmark/benchmark.h>

#include <span>
#include <vector>

namespace {

// A 7 x 7 stamp on a texture and an upload without mips: with the whole texture copied out
// and back, as the canvas first did, and marked in place, as it does now.
void Stamp(std::span<engine::Color32> pixels, int side) {
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x) pixels[static_cast<std::size_t>(y + side / 2) * side + x + side / 2] = {255, 0, 0, 255};
}

void BrushFrameCopy(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  engine::Texture texture(side, side);
  for (auto _ : state) {
    std::vector<engine::Color32> pixels = texture.GetPixels32();
    Stamp(pixels, side);
    texture.setPixels32(pixels);
    texture.apply(false);
    benchmark::DoNotOptimize(texture.pixels().data());
  }
}
BENCHMARK(BrushFrameCopy)->Arg(256)->Arg(512)->Unit(benchmark::kMicrosecond);

void BrushFrameInPlace(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  engine::Texture texture(side, side);
  for (auto _ : state) {
    Stamp(texture.editPixels(), side);
    texture.apply(false);
    benchmark::DoNotOptimize(texture.pixels().data());
  }
}
BENCHMARK(BrushFrameInPlace)->Arg(256)->Arg(512)->Unit(benchmark::kMicrosecond);

// A canvas reset: every pixel replaced and the mip chain rebuilt.
void ResetWithMips(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  engine::Texture texture(side, side);
  const std::vector<engine::Color32> clean(static_cast<std::size_t>(side) * side, engine::Color32{});
  for (auto _ : state) {
    texture.setPixels32(clean);
    texture.apply(true);
  }
}
BENCHMARK(ResetWithMips)->Arg(256)->Arg(512)->Unit(benchmark::kMicrosecond);

// One frame of a canvas holding a column of N buttons while the pointer drags over them.
void UIFrame(benchmark::State& state) {
  engine::log::setConsoleEnabled(false);
  engine::World world;
  engine::ScriptedInput input;
  world.setInputSource(&input);
  auto& canvas = world.createObject("Canvas");
  canvas.addComponent<engine::UIRect>();
  canvas.addComponent<engine::Canvas>();
  auto& column = world.createObject("Column", &canvas);
  auto& area = column.addComponent<engine::UIRect>();
  area.setAnchorMin({0, 0});
  area.setAnchorMax({1, 1});
  area.setSizeDelta({0, 0});
  column.addComponent<engine::LayoutGroup>();
  for (int i = 0; i < state.range(0); ++i) {
    auto& row = world.createObject("Row", &column);
    row.addComponent<engine::UIRect>().setSizeDelta({400, 10});
    row.addComponent<engine::Image>();
    row.addComponent<engine::Button>();
  }
  input.press({200, 1000});
  world.step(1.0f / 60.0f);
  float y = 0.0f;
  for (auto _ : state) {
    y = y > 1900.0f ? 0.0f : y + 7.0f;
    input.moveTo({200, y});
    world.step(1.0f / 60.0f);
  }
}
BENCHMARK(UIFrame)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
