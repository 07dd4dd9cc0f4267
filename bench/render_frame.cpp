// One rendered frame of the busiest level at 1080 x 1920 with the software rasteriser, with and
// without the hit effects running, beside the CPU time of the game's own frame step there.
#include "engine/backends/egl/egl_surface.h"
#include "engine/core/world.h"
#include "engine/render/gl/render_service.h"
#include "engine/storage/data_dir.h"
#include "spellstride/combat/BarrierManager.h"
#include "spellstride/enemies/Enemy.h"
#include "spellstride/model/Spell.h"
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

std::unique_ptr<engine::World> levelUnderWay() {
  registerGameTypes();
  // Each run starts the game afresh, as a new process would.
  engine::setDataDirectory(std::filesystem::temp_directory_path() / "spellstride-bench-render");
  auto world = std::make_unique<engine::World>(SPELLSTRIDE_ASSETS_DIR);
  if (!world->loadScene(kBusiestLevel)) return nullptr;
  for (int i = 0; i < 60; ++i) world->step(kFrame);
  return world;
}

// The same level with the hit effects at their busiest: the barrier's bubble up round the
// runner, and the first enemy killed a few frames ago (its flash, its burst, the shake).
std::unique_ptr<engine::World> levelWithEffects() {
  auto world = levelUnderWay();
  if (!world) return nullptr;
  if (auto* barrier = world->findFirst<BarrierManager>()) barrier->TurnOn();
  for (Enemy* enemy : world->findAll<Enemy>())
    if (const Spell* counter = enemy->GetCounterSpell(); counter && enemy->OnHitByProjectile(counter->SpellElement))
      break;
  for (int i = 0; i < 6; ++i) world->step(kFrame);
  return world;
}

// Drawing and reading back the pixels, as the screenshot host does for each picture.
void drawFrames(benchmark::State& state, std::unique_ptr<engine::World> world) {
  std::string error = "the level does not load";
  engine::EglSurface* render = world ? engine::openOffscreen(*world, error) : nullptr;
  if (!render) {
    state.SkipWithError(("no rendered frame: " + error).c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(render->capture(*world).pixels.data());
}

void RenderedFrame(benchmark::State& state) { drawFrames(state, levelUnderWay()); }
BENCHMARK(RenderedFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void RenderedFrameWithEffects(benchmark::State& state) { drawFrames(state, levelWithEffects()); }
BENCHMARK(RenderedFrameWithEffects)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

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

}  // namespace
