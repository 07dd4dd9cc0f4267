// The replay host: the file checked whole, the recorded start files placed, then the frames.
#include "app/replay_host.h"

#include "app/host_setup.h"
#include "app/level_tally.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/session_replay.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>

namespace {

namespace fs = std::filesystem;

// Where the replay plays when no --data-dir is given: made fresh, removed afterwards, so a
// replay never touches the player's own save.
class ScratchDir {
 public:
  ScratchDir() {
    std::string name = (fs::temp_directory_path() / "spellstride-replay-XXXXXX").string();
    if (::mkdtemp(name.data())) path_ = name;
  }
  ~ScratchDir() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The recorded start files written into `dir`, which must hold nothing yet: what is there
// would be overwritten.
bool placeFiles(const engine::SessionStart& start, const fs::path& dir, std::string& error) {
  std::error_code ec;
  if (fs::exists(dir, ec) && !fs::is_empty(dir, ec)) {
    error = "--data-dir " + dir.string() +
            " is not empty; a replay starts from the recorded save and would overwrite what is there";
    return false;
  }
  fs::create_directories(dir, ec);
  for (const auto& [name, bytes] : start.files) {
    std::ofstream out(dir / name, std::ios::binary);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
      error = "cannot write " + (dir / name).string();
      return false;
    }
  }
  return true;
}

}  // namespace

int runReplay(const HostOptions& options, std::ostream& out, std::ostream& err) {
  // Checked whole before anything runs, so a damaged file never plays half a session.
  std::string error;
  std::int64_t frames = 0;
  const auto start = engine::checkSessionFile(options.replay, frames, error);
  if (!start) {
    err << "spellstride: --replay: " << error << "\n";
    return 1;
  }
  std::optional<ScratchDir> scratch;
  if (options.dataDir.empty()) scratch.emplace();
  HostOptions run = options;
  if (scratch) run.dataDir = scratch->path().string();
  if (run.dataDir.empty() || !placeFiles(*start, run.dataDir, error)) {
    err << "spellstride: --replay: " << (error.empty() ? "no temporary directory for the replay" : error) << "\n";
    return 1;
  }

  prepareGame(run);
  std::ifstream in(options.replay, std::ios::binary);
  engine::SessionReader reader(in);
  engine::SessionStart again;
  if (!reader.readStart(again)) {
    err << "spellstride: --replay: " << options.replay << ": " << reader.error() << "\n";
    return 1;
  }
  engine::SessionReplay replay(reader);
  LevelTally tally;
  engine::World world(assetsRoot(run));
  startAudioOut(world, run);
  world.screen() = start->screen;
  world.setInputSource(&replay);
  if (!world.loadScene(start->scene)) return 1;
  while (const auto dt = engine::log::strictStop() ? std::nullopt : replay.nextFrame(world)) {
    world.step(*dt);
    tally.afterFrame(world);
  }
  if (!reader.done() && !engine::log::strictStop()) {
    err << "spellstride: --replay: " << options.replay << ": " << reader.error() << "\n";
    return 1;
  }
  world.setInputSource(nullptr);
  world.quit();
  out << "replayed " << replay.frames() << " frames from " << options.replay << "\n";
  printReport(tally.report(), options.json, out);
  return finishAudioOut(world, run) ? 0 : 1;
}
