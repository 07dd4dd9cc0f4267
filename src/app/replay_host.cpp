// The replay host: the file read once and checked whole, the recorded start files placed, then
// the frames.
#include "app/replay_host.h"

#include "app/host_setup.h"
#include "app/level_tally.h"
#include "app/session_recording.h"

#include "engine/core/log.h"
#include "engine/core/stop_signals.h"
#include "engine/core/world.h"
#include "engine/input/session_replay.h"
#include "engine/storage/temp_file.h"
#include "spellstride/shell/SessionFiles.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>

namespace {

namespace fs = std::filesystem;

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

// The recorded save must read under the key the game will use here, as it did where it was
// recorded; the key itself is never in a recording, so a run recorded under another key would
// quietly start from level 0.
bool saveReadsHere(const engine::SessionStart& start, const fs::path& dir, std::string& error) {
  std::string keyError;
  if (saveReadsIn(dir, keyError) || start.host.value("save", "") == kUnreadableSave) return true;
  error = "the recorded save cannot be read under this machine's save key; the run was recorded under another "
          "one, so set ";
  error += DESKeyVariable;
  error += " to the key it was recorded with";
  if (!keyError.empty()) error += " (" + keyError + ")";
  return false;
}

// Where the replay plays: --data-dir, or a fresh folder in the temporary folder, removed
// afterwards (and swept by the next replay if this one is killed), so a replay never touches
// the player's own save.
std::optional<engine::TempDir> scratchFor(const HostOptions& options, std::string& error) {
  if (!options.dataDir.empty()) return std::nullopt;
  try {
    return std::optional<engine::TempDir>(std::in_place, fs::temp_directory_path() / "spellstride-replay");
  } catch (const std::exception& e) {
    error = std::string("no temporary folder for the replay: ") + e.what();
    return std::nullopt;
  }
}

int replayFrom(std::istream& in, const engine::SessionCheck& check, const HostOptions& options, std::ostream& out,
               std::ostream& err) {
  std::string error;
  const std::optional<engine::TempDir> scratch = scratchFor(options, error);
  HostOptions run = options;
  if (scratch) run.dataDir = scratch->path().string();
  if (run.dataDir.empty() || !placeFiles(check.start, run.dataDir, error) || !saveReadsHere(check.start, run.dataDir, error)) {
    err << "spellstride: --replay: " << options.replay << ": " << error << "\n";
    return 1;
  }

  const AnalyticsUplink uplink = prepareGame(run);
  engine::SessionReader reader(in);
  engine::SessionStart again;
  if (!reader.readStart(again)) {
    err << "spellstride: --replay: " << options.replay << ": " << reader.error() << "\n";
    return 1;
  }
  engine::SessionReplay replay(reader);
  LevelTally tally;
  engine::World world(assetsRoot(run));
  // What the session saves into the assets (the authoring scene's templates) stays with the
  // replay's data, to look at; the assets folder is left as it was.
  world.assets().setWriteRoot(fs::path(run.dataDir) / "assets");
  if (!startAudioOut(world, run)) return 1;
  world.screen() = check.start.screen;
  world.setInputSource(&replay);
  if (!world.loadScene(check.start.scene)) return 1;
  while (!engine::StopSignals::caught() && !engine::log::strictStop()) {
    const auto dt = replay.nextFrame(world);
    if (!dt) break;
    world.step(*dt);
    tally.afterFrame(world);
  }
  if (engine::StopSignals::caught()) return 1;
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

}  // namespace

int runReplay(const HostOptions& options, std::ostream& out, std::ostream& err) {
  // Read once (a fifo has no second reading) and checked whole before anything runs, so a
  // damaged file never plays half a session.
  std::string error;
  const auto in = engine::openSession(options.replay, error);
  const auto check = in ? engine::checkSession(*in, error) : std::nullopt;
  if (!check) {
    err << "spellstride: --replay: " << (in ? options.replay + ": " : std::string()) << error << "\n";
    return 1;
  }
  if (check->cut)
    err << "spellstride: --replay: " << options.replay << ": warning: no end line, the recorded run was cut short"
        << (check->tornLine ? " and its last line is torn" : "") << "; replaying its " << check->frames
        << " whole frames\n";
  // From here a stop signal ends the replay between two frames, so its scratch folder goes.
  engine::StopSignals signals;
  const int code = replayFrom(*in, *check, options, out, err);
  signals.endByCaughtSignal();
  return code;
}
