// A headless session recorded with --record and played back with --replay: the same levels,
// the same save, from the recorded progress; and the replay refusing what would lose data.
#include <gtest/gtest.h>

#include "../support/temp_dir.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The binary with `args`; stdout in `out`, the exit code returned.
int game(const std::string& args, const std::filesystem::path& out) {
  const std::string command = std::string(SPELLSTRIDE_BINARY) + " --assets '" + SPELLSTRIDE_ASSETS_DIR + "' " + args +
                              " >'" + out.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string lastLine(const std::string& text) {
  const auto end = text.find_last_not_of('\n');
  const auto start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1,
                     end - (start == std::string::npos ? 0 : start + 1) + 1);
}

TEST(SessionReplay, AReplayedBotSessionEndsWithTheSameLevelsAndSave) {
  test_support::TempDir dir;
  const std::string played = (dir / "played").string();
  // Progress first, so the recording starts from a save that is not the default one.
  ASSERT_EQ(game("--headless --autoplay --levels 1 --data-dir '" + played + "'", dir / "first.txt"), 0);
  ASSERT_EQ(game("--headless --autoplay --levels 2 --seed 3 --json --data-dir '" + played + "' --record '" +
                     (dir / "s.jsonl").string() + "'",
                 dir / "recorded.txt"),
            0)
      << readAll(dir / "recorded.txt");
  const std::string recorded = lastLine(readAll(dir / "recorded.txt"));
  ASSERT_EQ(recorded.rfind("{\"levels\":[{\"level\":1,", 0), 0u) << recorded;

  const std::string replayed = (dir / "replayed").string();
  ASSERT_EQ(game("--headless --replay '" + (dir / "s.jsonl").string() + "' --json --data-dir '" + replayed + "'",
                 dir / "replay.txt"),
            0)
      << readAll(dir / "replay.txt");
  EXPECT_EQ(lastLine(readAll(dir / "replay.txt")), recorded);
  EXPECT_EQ(readAll(dir / "replayed" / "userPreferences.dat"), readAll(dir / "played" / "userPreferences.dat"));

  // Into a directory with a save in it, nothing is overwritten.
  EXPECT_EQ(
      game("--headless --replay '" + (dir / "s.jsonl").string() + "' --data-dir '" + replayed + "'", dir / "again.txt"),
      1);
  EXPECT_NE(readAll(dir / "again.txt").find("is not empty"), std::string::npos) << readAll(dir / "again.txt");

  // A damaged file is named with its line, and nothing runs.
  std::string text = readAll(dir / "s.jsonl");
  text.resize(text.size() / 2);
  std::ofstream(dir / "cut.jsonl", std::ios::binary) << text;
  EXPECT_EQ(game("--headless --replay '" + (dir / "cut.jsonl").string() + "'", dir / "cut.txt"), 1);
  EXPECT_EQ(readAll(dir / "cut.txt").rfind("spellstride: --replay: " + (dir / "cut.jsonl").string() + ": line ", 0), 0u)
      << readAll(dir / "cut.txt");
}

}  // namespace
