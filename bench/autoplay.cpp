// The whole game headless: the bot playing the five levels (game seconds per wall second
// and the run's peak memory), and one frame of the busiest level loaded from the real assets;
// then that level's frames drawn as the bot plays it.
#include "app/autoplay.h"
#include "engine/backends/egl/egl_surface.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/gl/render_service.h"
#include "engine/storage/data_dir.h"
#include "spellstride/register_types.h"
#include "spellstride/shell/DataContainer.h"
#include "spellstride/shell/GameSettings.h"
#include "spellstride/shell/GlobalVariables.h"
#include "spellstride/shell/SceneController.h"
#include "spellstride/shell/UserPreferences.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace {

// A fresh game: static state cleared and an empty data directory of its own.
class FreshGame {
 public:
  FreshGame() {
    registerGameTypes();
    engine::log::setConsoleEnabled(false);
    std::filesystem::remove_all(dataDir_);
    engine::setDataDirectory(dataDir_);
  }
  FreshGame(const FreshGame&) = delete;
  FreshGame& operator=(const FreshGame&) = delete;
  ~FreshGame() {
    engine::setDataDirectory({});
    std::filesystem::remove_all(dataDir_);
  }

  engine::World world;

 private:
  std::filesystem::path dataDir_ =
      std::filesystem::temp_directory_path() / ("spellstride-bench-" + std::to_string(::getpid()));
};

double peakResidentMegabytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void FiveLevelAutoplay(benchmark::State& state) {
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  for (auto _ : state) {
    FreshGame game;
    AutoplayOptions options;
    options.levels = 5;
    const auto start = std::chrono::steady_clock::now();
    const AutoplayReport report = runAutoplay(game.world, options);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameSeconds += game.world.clock().time;
    if (!report.allWon()) {
      state.SkipWithError("the bot did not win every level");
      return;
    }
  }
  state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["peak_rss_MB"] = peakResidentMegabytes();
}
BENCHMARK(FiveLevelAutoplay)->Unit(benchmark::kMillisecond)->Iterations(3);

constexpr float kDt = 1.0f / 60.0f;

// The bot plays the first four levels to reach Level5, the busiest, as a player would.
bool reachLevel5(FreshGame& game, benchmark::State& state) {
  AutoplayOptions options;
  options.levels = 4;
  const AutoplayReport report = runAutoplay(game.world, options);
  if (report.allWon() && game.world.activeSceneName().find("Level5") != std::string::npos) return true;
  state.SkipWithError(("Level5 was not reached: " + game.world.activeSceneName()).c_str());
  return false;
}

// One frame of Level5 in play. The level runs without input and is loaded again every ten
// game seconds, so the frames measured are those of its opening encounters.
void Level5Frame(benchmark::State& state) {
  FreshGame game;
  if (!reachLevel5(game, state)) return;
  constexpr int kFramesPerRun = 600;
  int frame = 0;
  for (auto _ : state) {
    if (++frame % kFramesPerRun == 0) {
      state.PauseTiming();
      game.world.loadScene("Scenes/Level5.json");
      state.ResumeTiming();
    }
    game.world.step(kDt);
  }
  state.counters["objects"] = static_cast<double>(game.world.liveObjectCount());
}
BENCHMARK(Level5Frame)->Unit(benchmark::kMicrosecond);

// Every tenth frame of Level5's first 36 seconds as the bot plays it, drawn off-screen at
// 1080 x 1920 with the software rasteriser and read back: its runs, encounters, casts, bolts
// and hits, where bench_render_frame's frame, one second in, has only the first. The frames
// between are stepped without drawing, outside the timing.
constexpr int kFramesPerPicture = 10;
constexpr int kPictures = 36 * 60 / kFramesPerPicture;

void PlayedFrame(benchmark::State& state) {
  FreshGame game;
  if (!reachLevel5(game, state)) return;
  std::string error;
  if (!engine::openOffscreen(game.world, error)) {
    state.SkipWithError(("no off-screen renderer: " + error).c_str());
    return;
  }
  engine::ScriptedInput input;
  game.world.setInputSource(&input);
  bot::AutoPlayer player(game.world, input, bot::BotOptions{});
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 1; i < kFramesPerPicture; ++i) {
      player.beforeFrame();
      game.world.step(kDt);
    }
    player.beforeFrame();
    game.world.service<engine::RenderService>().requestFrame();
    state.ResumeTiming();
    game.world.step(kDt);
  }
  game.world.setInputSource(nullptr);
}
BENCHMARK(PlayedFrame)->Unit(benchmark::kMillisecond)->Iterations(kPictures)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
