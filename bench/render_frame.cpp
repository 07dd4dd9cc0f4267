// One rendered frame of the busiest level at 1080 x 1920 with the software rasteriser, beside
// the CPU time of the game's own frame step in the same level, and the frames of that level
// as the bot plays it, casts and hits included.
#include "app/autoplay.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/gl/render_service.h"
#include "engine/storage/data_dir.h"
#include "engine/core/world.h"
#include "spellstride/register_types.h"
#include "spellstride/shell/DataContainer.h"
#include "spellstride/shell/GameSettings.h"
#include "spellstride/shell/GlobalVariables.h"
#include "spellstride/shell/SceneController.h"
#include "spellstride/shell/UserPreferences.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

constexpr const char* kBusiestLevel = "Scenes/Level5";
constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<engine::World> freshGame() {
  registerGameTypes();
  engine::log::setConsoleEnabled(false);
  // Each run starts the game afresh, as a new process would, with no saved progress.
  UserPreferences::resetStaticState();
  DataContainer::resetStaticState();
  SceneController::resetStaticState();
  GameSettings::resetStaticState();
  GlobalVariables::resetStaticState();
  const auto dataDir = std::filesystem::temp_directory_path() / "spellstride-bench-render";
  std::filesystem::remove_all(dataDir);
  engine::setDataDirectory(dataDir);
  return std::make_unique<engine::World>(SPELLSTRIDE_ASSETS_DIR);
}

std::unique_ptr<engine::World> levelUnderWay() {
  auto world = freshGame();
  if (!world->loadScene(kBusiestLevel)) return nullptr;
  for (int i = 0; i < 60; ++i) world->step(kFrame);
  return world;
}

// Drawing and reading back the pixels, as the screenshot host does for each picture.
void RenderedFrame(benchmark::State& state) {
  auto world = levelUnderWay();
  std::string error = "the level does not load";
  auto* render = world ? &world->service<engine::RenderService>() : nullptr;
  if (!render || !render->open(*world, error)) {
    state.SkipWithError(("no rendered frame: " + error).c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(render->capture(*world).pixels.data());
}
BENCHMARK(RenderedFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The game's frame without the renderer: what every host pays.
void GameStep(benchmark::State& state) {
  auto world = levelUnderWay();
  if (!world) {
    state.SkipWithError("the level does not load");
    return;
  }
  for (auto _ : state) world->step(kFrame);
}
BENCHMARK(GameStep)->Unit(benchmark::kMicrosecond);

// Every tenth frame of the busiest level's first 36 seconds as the bot plays it, drawn and read
// back: its running, encounters, casts, projectiles and hits, where the frame above, one second
// in, has only the first. The frames between are stepped without drawing, outside the timing.
constexpr int kFramesPerPicture = 10;
constexpr int kPictures = 36 * 60 / kFramesPerPicture;

void PlayedFrame(benchmark::State& state) {
  auto world = freshGame();
  // The bot plays the first four levels to reach the busiest, as a player would.
  AutoplayOptions toLevel;
  toLevel.levels = 4;
  const AutoplayReport report = runAutoplay(*world, toLevel);
  std::string error = "the bot did not reach " + std::string(kBusiestLevel) + ": " + world->activeSceneName();
  auto& render = world->service<engine::RenderService>();
  if (!report.allWon() || world->activeSceneName().find("Level5") == std::string::npos || !render.open(*world, error)) {
    state.SkipWithError(("no played frame: " + error).c_str());
    return;
  }
  engine::ScriptedInput input;
  world->setInputSource(&input);
  bot::AutoPlayer player(*world, input, toLevel.bot);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 1; i < kFramesPerPicture; ++i) {
      player.beforeFrame();
      world->step(kFrame);
    }
    player.beforeFrame();
    render.requestFrame();
    state.ResumeTiming();
    world->step(kFrame);
  }
  world->setInputSource(nullptr);
}
BENCHMARK(PlayedFrame)->Unit(benchmark::kMillisecond)->Iterations(kPictures)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
