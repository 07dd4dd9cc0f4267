// A headless session recorded with --record and played back with --replay: the same levels,
// the same save and best results, from the recorded progress and record; the replay refusing
// what would lose data and changing nothing outside its own folder; the recordings of killed runs.
#include <gtest/gtest.h>

#include "../support/child_process.h"
#include "../support/temp_dir.h"
#include "engine/storage/cipher.h"
#include "engine/storage/file_store.h"
#include "run_game.h"

#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::readTextFile;
using test_support::Outcome;

// The binary on the shipped assets with `args`, which must load without a content error.
Outcome game(const std::string& args) {
  return test_support::RunGame(std::string("--strict --assets '") + SPELLSTRIDE_ASSETS_DIR + "' " + args);
}

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::string lastLine(const std::string& text) {
  const auto end = text.find_last_not_of('\n');
  const auto start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1,
                     end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// The whole frame lines of a recording: those that start as frames do and end with a newline.
long wholeFrames(const std::string& text) {
  long frames = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) break;
    if (text.compare(at, 6, "{\"dt\":") == 0) ++frames;
    at = end + 1;
  }
  return frames;
}

// An environment variable set (or, with null, unset) for one scope.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~EnvVar() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Every file under `dir` with its bytes, to compare a tree before and after.
std::map<std::string, std::string> treeOf(const fs::path& dir) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file()) tree[fs::relative(entry.path(), dir).string()] = readTextFile(entry.path());
  return tree;
}

// The kit's calls in analytics.jsonl without their analytics events, and those events' own
// kinds, missions and sequence: what a replay must repeat. The ids and times are its own.
struct KitCalls {
  std::vector<nlohmann::json> calls;
  std::vector<std::string> installIds;
};
KitCalls kitCallsOf(const fs::path& file) {
  KitCalls kit;
  std::istringstream lines(readTextFile(file));
  for (std::string line; std::getline(lines, line);) {
    nlohmann::json call = nlohmann::json::parse(line);
    if (call.contains("event")) {
      nlohmann::json& event = call["event"];
      kit.installIds.push_back(event["installId"]);
      for (const char* own : {"eventId", "installId", "sessionId", "time"}) event.erase(own);
    }
    kit.calls.push_back(std::move(call));
  }
  return kit;
}

// Waits (polling, up to half a minute) until `ready` holds.
template <class Ready>
bool waitFor(Ready ready) {
  for (int i = 0; i < 3000; ++i) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

int waitStatus(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

// The save and both records after a replay, against those the recorded run left.
void expectSameSaveAndRecords(const fs::path& played, const fs::path& replayed) {
  for (const char* file : {"userPreferences.dat", "bestResults.json", "tutorial.json"}) {
    ASSERT_TRUE(fs::exists(played / file)) << file;
    EXPECT_EQ(readTextFile(replayed / file), readTextFile(played / file)) << file;
  }
}

TEST(SessionReplay, AReplayedBotSessionEndsWithTheSameLevelsAndSave) {
  test_support::TempDir dir;
  const std::string played = (dir / "played").string();
  // Progress first, so the recording starts from a save that is not the default one.
  ASSERT_EQ(game("--headless --autoplay --levels 1 --data-dir '" + played + "'").code, 0);
  const Outcome record = game("--headless --autoplay --levels 2 --seed 3 --json --data-dir '" + played +
                              "' --record '" + (dir / "s.jsonl").string() + "'");
  ASSERT_EQ(record.code, 0) << record.output;
  const std::string recorded = lastLine(record.output);
  ASSERT_EQ(recorded.rfind("{\"levels\":[{\"level\":1,", 0), 0u) << recorded;

  const std::string replayed = (dir / "replayed").string();
  const Outcome replay =
      game("--headless --replay '" + (dir / "s.jsonl").string() + "' --json --data-dir '" + replayed + "'");
  ASSERT_EQ(replay.code, 0) << replay.output;
  EXPECT_EQ(lastLine(replay.output), recorded);
  // The first level's best result and the taught prompt came before the recording: only the
  // captured records bring them.
  expectSameSaveAndRecords(dir / "played", dir / "replayed");

  // From nothing, the session itself writes the save and both records, and its replay the same.
  ASSERT_EQ(game("--headless --autoplay --levels 1 --data-dir " + quoted(dir / "fresh") + " --record " +
                 quoted(dir / "fresh.jsonl"))
                .code,
            0);
  ASSERT_EQ(
      game("--headless --replay " + quoted(dir / "fresh.jsonl") + " --data-dir " + quoted(dir / "fresh-replayed")).code,
      0);
  expectSameSaveAndRecords(dir / "fresh", dir / "fresh-replayed");

  // Into a directory with a save in it, nothing is overwritten.
  const Outcome again = game("--headless --replay '" + (dir / "s.jsonl").string() + "' --data-dir '" + replayed + "'");
  EXPECT_EQ(again.code, 1);
  EXPECT_NE(again.output.find("is not empty"), std::string::npos) << again.output;
}

// A pause (the HUD's button tapped, P to go on) is recorded as frames of no game time: the
// replay stands still through them, and the level ends as it does when nobody pauses.
TEST(SessionReplay, APausedStretchReplaysAsPlayedAndChangesNoOutcome) {
  test_support::TempDir dir;
  const auto replayedLevels = [&](const std::string& name, nlohmann::json script, int frames) {
    std::ofstream(dir / (name + ".json")) << script.dump();
    const Outcome record = game("--headless --input " + quoted(dir / (name + ".json")) + " --frames " +
                                std::to_string(frames) + " --data-dir " + quoted(dir / name) + " --record " +
                                quoted(dir / (name + ".jsonl")));
    EXPECT_EQ(record.code, 0) << record.output;
    const Outcome replay = game("--headless --json --replay " + quoted(dir / (name + ".jsonl")) + " --data-dir " +
                                quoted(dir / (name + "-replayed")));
    EXPECT_EQ(replay.code, 0) << replay.output;
    const KitCalls played = kitCallsOf(dir / name / "analytics.jsonl");
    const KitCalls replayed = kitCallsOf(dir / (name + "-replayed") / "analytics.jsonl");
    EXPECT_EQ(replayed.calls, played.calls);
    // The replay's folder has no install record of the recorded run: its events are a fresh install's.
    EXPECT_FALSE(replayed.installIds.empty());
    EXPECT_NE(replayed.installIds, played.installIds);
    return lastLine(replay.output);
  };
  // A tap on the front door opens play; nobody draws, so the runner falls to the first enemy;
  // the lose panel's retry is tapped.
  const auto tap = [](int frame, int x, int y) {
    return nlohmann::json::array({{{"frame", frame}, {"press", {x, y}}}, {{"frame", frame + 2}, {"release", true}}});
  };
  const auto played = [&](nlohmann::json script, int retryFrame) {
    nlohmann::json events = tap(100, 540, 960);
    for (const auto& event : script) events.push_back(event);
    for (const auto& event : tap(retryFrame, 540, 760)) events.push_back(event);
    return events;
  };
  nlohmann::json pause = tap(200, 970, 1810);
  pause.push_back({{"frame", 500}, {"key", "P"}});
  const std::string pausedLevels = replayedLevels("paused", played(pause, 1500), 1600);
  EXPECT_EQ(pausedLevels.rfind(R"({"levels":[{"level":0,"result":"failed","seconds":)", 0), 0u) << pausedLevels;

  std::size_t stillFrames = 0;
  std::istringstream lines(readTextFile(dir / "paused.jsonl"));
  for (std::string line; std::getline(lines, line);) stillFrames += line.find("\"scale\":0") != std::string::npos;
  EXPECT_GE(stillFrames, 290u) << "the pause is not in the recording";

  // The same play without the pause, its taps that much sooner.
  const std::string plainLevels = replayedLevels("plain", played(nlohmann::json::array(), 1500 - 298), 1600 - 298);
  EXPECT_EQ(pausedLevels, plainLevels);
}

// A file cut short (its run killed) replays its whole frames with a warning; damage anywhere
// else is still refused with its line, and nothing runs.
TEST(SessionReplay, ACutRecordingPlaysItsWholeFramesAndADamagedOneIsRefused) {
  test_support::TempDir dir;
  ASSERT_EQ(game("--headless --autoplay --levels 1 --data-dir " + quoted(dir / "d") + " --record " +
                 quoted(dir / "s.jsonl"))
                .code,
            0);
  const std::string text = readTextFile(dir / "s.jsonl");
  const std::string cutText = text.substr(0, text.size() / 2);
  std::ofstream(dir / "cut.jsonl", std::ios::binary) << cutText;
  const Outcome cut = game("--headless --replay " + quoted(dir / "cut.jsonl"));
  EXPECT_EQ(cut.code, 0) << cut.output;
  EXPECT_NE(cut.output.find(": warning: no end line"), std::string::npos) << cut.output;
  EXPECT_NE(cut.output.find("replayed " + std::to_string(wholeFrames(cutText)) + " frames"), std::string::npos)
      << cut.output;

  std::string damaged = text;
  damaged.replace(text.find("{\"dt\":", text.size() / 2), 6, "{\"dt\" ");
  std::ofstream(dir / "damaged.jsonl", std::ios::binary) << damaged;
  const Outcome refused = game("--headless --replay " + quoted(dir / "damaged.jsonl"));
  EXPECT_EQ(refused.code, 1);
  EXPECT_EQ(refused.output.rfind("spellstride: --replay: " + (dir / "damaged.jsonl").string() + ": line ", 0), 0u)
      << refused.output;
}

// A recording run ended by SIGTERM still closes its file with the end line, and replays whole.
TEST(SessionReplay, ARecordingKilledBySigtermGetsItsEndLine) {
  test_support::TempDir dir;
  const fs::path file = dir / "s.jsonl";
  const pid_t pid = test_support::spawn({SPELLSTRIDE_BINARY, "--assets", SPELLSTRIDE_ASSETS_DIR, "--headless",
                                         "--frames", "1000000000", "--data-dir", (dir / "d").string(), "--record",
                                         file.string()});
  ASSERT_TRUE(waitFor([&] { return fs::exists(file) && wholeFrames(readTextFile(file)) > 100; }));
  ::kill(pid, SIGTERM);
  const int status = waitStatus(pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;

  const std::string text = readTextFile(file);
  const std::string frames = std::to_string(wholeFrames(text));
  EXPECT_EQ(lastLine(text), "{\"end\":" + frames + "}");
  const Outcome replay = game("--headless --replay " + quoted(file));
  EXPECT_EQ(replay.code, 0) << replay.output;
  EXPECT_EQ(replay.output.find("warning"), std::string::npos) << replay.output;
  EXPECT_NE(replay.output.find("replayed " + frames + " frames"), std::string::npos) << replay.output;
}

// Review, then Remove five times, in the authoring scene, which saves the templates as it
// quits: replayed, the session's save lands in the replay's data folder, never in the assets.
TEST(SessionReplay, AReplayWritesNoAssets) {
  test_support::TempDir dir;
  nlohmann::json script = {{{"frame", 1}, {"press", {890, 1840}}}, {{"frame", 2}, {"release", true}}};
  for (int i = 0; i < 5; ++i) {
    script.push_back({{"frame", 3 + 2 * i}, {"press", {540, 120}}});
    script.push_back({{"frame", 4 + 2 * i}, {"release", true}});
  }
  std::ofstream(dir / "remove.json") << script.dump();
  fs::copy(SPELLSTRIDE_ASSETS_DIR, dir / "recorded", fs::copy_options::recursive);
  const Outcome record = test_support::RunGame("--assets " + quoted(dir / "recorded") +
                                               " --scene GlyphAuthoring --headless --data-dir " + quoted(dir / "d") +
                                               " --input " + quoted(dir / "remove.json") + " --record " +
                                               quoted(dir / "s.jsonl"));
  ASSERT_EQ(record.code, 0) << record.output;
  const auto templates = [](const fs::path& file) {
    return nlohmann::json::parse(readTextFile(file))["fields"]["RawTemplates"].size();
  };
  const fs::path gestures = fs::path("Resources") / "GesturesData.json";
  ASSERT_EQ(templates(dir / "recorded" / gestures), templates(fs::path(SPELLSTRIDE_ASSETS_DIR) / gestures) - 5);

  fs::copy(SPELLSTRIDE_ASSETS_DIR, dir / "assets", fs::copy_options::recursive);
  const auto before = treeOf(dir / "assets");
  const Outcome replay = test_support::RunGame("--assets " + quoted(dir / "assets") + " --headless --replay " +
                                               quoted(dir / "s.jsonl") + " --data-dir " + quoted(dir / "replayed"));
  EXPECT_EQ(replay.code, 0) << replay.output;
  EXPECT_TRUE(treeOf(dir / "assets") == before) << "the replay changed the assets folder";
  EXPECT_EQ(readTextFile(dir / "replayed" / "assets" / gestures), readTextFile(dir / "recorded" / gestures));
}

// The save's key (and the analytics endpoint, which may hold a password) is never in a
// recording; the replay takes the key from where it runs, and refuses (saying how to give it)
// when the recorded save does not read under it.
TEST(SessionReplay, ARunUnderAnotherSaveKeyReplaysUnderThatKeyOrIsRefused) {
  test_support::TempDir dir;
  const std::string key = "Tr0ub4dr";
  fs::create_directories(dir / "played");
  std::ofstream(dir / "played" / "settings.json")
      << R"({"DESKey": ")" << key
      << R"(", "masterVolume": 0.5, "analytics": false, "analyticsEndpoint": "http://report:hunter2@127.0.0.1:1/"})";
  const std::string played = " --data-dir " + quoted(dir / "played");
  ASSERT_EQ(game("--headless --autoplay --levels 1" + played).code, 0);
  const Outcome record =
      game("--headless --autoplay --levels 2 --seed 3 --json" + played + " --record " + quoted(dir / "s.jsonl"));
  ASSERT_EQ(record.code, 0) << record.output;
  ASSERT_EQ(lastLine(record.output).rfind("{\"levels\":[{\"level\":1,", 0), 0u) << record.output;

  std::istringstream lines(readTextFile(dir / "s.jsonl"));
  std::string line;
  bool sawSettings = false;
  while (std::getline(lines, line)) {
    EXPECT_EQ(line.find(key), std::string::npos);
    EXPECT_EQ(line.find("hunter2"), std::string::npos);
    const auto json = nlohmann::json::parse(line);
    if (json.value("file", "") != "settings.json") continue;
    sawSettings = true;
    const std::string settings = engine::toText(engine::base64_decode(json["base64"].get<std::string>()));
    EXPECT_EQ(settings.find(key), std::string::npos) << settings;
    EXPECT_EQ(settings.find("hunter2"), std::string::npos) << settings;
    EXPECT_NE(settings.find("\"analytics\":false"), std::string::npos) << settings;
    EXPECT_NE(settings.find("masterVolume"), std::string::npos) << settings;
  }
  EXPECT_TRUE(sawSettings);

  {
    const EnvVar given("SPELLSTRIDE_DES_KEY", key.c_str());
    const Outcome replay =
        game("--headless --json --replay " + quoted(dir / "s.jsonl") + " --data-dir " + quoted(dir / "replayed"));
    EXPECT_EQ(replay.code, 0) << replay.output;
    EXPECT_EQ(lastLine(replay.output), lastLine(record.output));
    EXPECT_EQ(readTextFile(dir / "replayed" / "userPreferences.dat"),
              readTextFile(dir / "played" / "userPreferences.dat"));
  }
  for (const char* other : {static_cast<const char*>(nullptr), "12345678"}) {
    const EnvVar given("SPELLSTRIDE_DES_KEY", other);
    const Outcome refused = game("--headless --replay " + quoted(dir / "s.jsonl"));
    EXPECT_EQ(refused.code, 1) << refused.output;
    EXPECT_NE(refused.output.find("set SPELLSTRIDE_DES_KEY to the key it was recorded with"), std::string::npos)
        << refused.output;
    EXPECT_EQ(refused.output.find("replayed"), std::string::npos) << refused.output;
  }

  // A save that did not read where it was recorded (the run started from level 0) need not read
  // here either.
  fs::create_directories(dir / "damaged");
  std::ofstream(dir / "damaged" / "userPreferences.dat") << "not a save";
  const Outcome fresh = game("--headless --autoplay --levels 1 --json --data-dir " + quoted(dir / "damaged") +
                             " --record " + quoted(dir / "damaged.jsonl"));
  ASSERT_EQ(fresh.code, 0) << fresh.output;
  const Outcome replay = game("--headless --json --replay " + quoted(dir / "damaged.jsonl"));
  EXPECT_EQ(replay.code, 0) << replay.output;
  EXPECT_EQ(lastLine(replay.output), lastLine(fresh.output));
}

// A fifo is read once; the scratch folders of replays that no longer run are swept, those of a
// running process stay.
TEST(SessionReplay, AFifoReplaysAndStaleScratchFoldersAreSwept) {
  test_support::TempDir dir;
  ASSERT_EQ(game("--headless --autoplay --levels 1 --data-dir " + quoted(dir / "d") + " --record " +
                 quoted(dir / "s.jsonl"))
                .code,
            0);
  const pid_t gone = test_support::spawn({"/bin/true"});
  waitStatus(gone);
  const fs::path stale = dir / "tmp" / ("spellstride-replay." + std::to_string(gone) + "-0.tmp");
  const fs::path live = dir / "tmp" / ("spellstride-replay." + std::to_string(::getpid()) + "-0.tmp");
  fs::create_directories(stale);
  fs::create_directories(live);
  std::ofstream(stale / "userPreferences.dat") << "left by a killed replay";

  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << readTextFile(dir / "s.jsonl"); });
  const EnvVar tmp("TMPDIR", (dir / "tmp").c_str());
  const Outcome replay = game("--headless --replay " + quoted(fifo));
  writer.join();
  EXPECT_EQ(replay.code, 0) << replay.output;
  EXPECT_NE(replay.output.find("replayed " + std::to_string(wholeFrames(readTextFile(dir / "s.jsonl"))) + " frames"),
            std::string::npos)
      << replay.output;
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(live));
  fs::remove(live);
  EXPECT_TRUE(fs::is_empty(dir / "tmp")) << "the replay left its scratch folder";
}

// A replay ended by SIGTERM removes its scratch folder, with the recorded save in it, first.
TEST(SessionReplay, AReplayKilledBySigtermRemovesItsScratchFolder) {
  test_support::TempDir dir;
  {
    std::ofstream long_(dir / "long.jsonl", std::ios::binary);
    long_ << R"({"session":1,"scene":"Scenes/Boot.json","screen":[1080,1920],"host":{}})" << "\n"
          << R"({"file":"settings.json","base64":"e30="})" << "\n";
    for (int i = 0; i < 300000; ++i) long_ << R"({"dt":0.016666668,"at":[0.0,0.0]})" << "\n";
    long_ << R"({"end":300000})" << "\n";
  }
  fs::create_directories(dir / "tmp");
  const EnvVar tmp("TMPDIR", (dir / "tmp").c_str());
  const pid_t pid = test_support::spawn({SPELLSTRIDE_BINARY, "--assets", SPELLSTRIDE_ASSETS_DIR, "--headless",
                                         "--replay", (dir / "long.jsonl").string()});
  ASSERT_TRUE(waitFor([&] { return !fs::is_empty(dir / "tmp"); }));
  ::kill(pid, SIGTERM);
  const int status = waitStatus(pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_TRUE(fs::is_empty(dir / "tmp")) << "the killed replay left its scratch folder";
}

}  // namespace
