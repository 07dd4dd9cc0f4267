// A headless session recorded with --record and played back with --replay: the same levels,
// the same save, from the recorded progress; and the replay refusing what would lose data.
#include <gtest/gtest.h>

#include "../support/temp_dir.h"
#include "engine/storage/file_store.h"
#include "run_game.h"

#include <fstream>
#include <string>

namespace {

using engine::readTextFile;
using test_support::Outcome;

// The binary on the shipped assets with `args`, which must load without a content error.
Outcome game(const std::string& args) {
  return test_support::RunGame(std::string("--strict --assets '") + SPELLSTRIDE_ASSETS_DIR + "' " + args);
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
  EXPECT_EQ(readTextFile(dir / "replayed" / "userPreferences.dat"),
            readTextFile(dir / "played" / "userPreferences.dat"));

  // Into a directory with a save in it, nothing is overwritten.
  const Outcome again = game("--headless --replay '" + (dir / "s.jsonl").string() + "' --data-dir '" + replayed + "'");
  EXPECT_EQ(again.code, 1);
  EXPECT_NE(again.output.find("is not empty"), std::string::npos) << again.output;

  // A damaged file is named with its line, and nothing runs.
  std::string text = readTextFile(dir / "s.jsonl");
  text.resize(text.size() / 2);
  std::ofstream(dir / "cut.jsonl", std::ios::binary) << text;
  const Outcome cut = game("--headless --replay '" + (dir / "cut.jsonl").string() + "'");
  EXPECT_EQ(cut.code, 1);
  EXPECT_EQ(cut.output.rfind("spellstride: --replay: " + (dir / "cut.jsonl").string() + ": line ", 0), 0u)
      << cut.output;
}

}  // namespace
