// The window host: its --size option, the headless fallback where there is no display, and a
// real window under Xvfb where Xvfb is installed.
#include <gtest/gtest.h>

#include "../../support/child_process.h"
#include "../../support/temp_dir.h"
#include "app/host_options.h"
#include "app/window_host.h"
#include "engine/storage/file_store.h"
#include "xvfb.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using engine::readTextFile;

// A parse either yields options or yields nothing and fills the error string, so both outcomes are
// checked, and a good size must leave the headless choice off.
TEST(WindowHostOptions, SizeTakesWidthByHeightInPixels) {
  std::string error;
  const auto ok = parseHostOptions({"--size", "720x1280"}, error);
  ASSERT_TRUE(ok.has_value()) << error;
  EXPECT_EQ(ok->width, 720);
  EXPECT_EQ(ok->height, 1280);
  EXPECT_FALSE(ok->headless);
  // The refused values cover a missing number on either side, a zero, a negative, a width above
  // the upper limit, a third number and plain letters.
  for (const char* bad : {"720", "x1280", "720x", "0x100", "720x-5", "9000x100", "7x8x9", "axb"}) {
    // Without this reset, a message left by the previous bad value would satisfy the check for
    // "--size" below.
    error.clear();
    EXPECT_FALSE(parseHostOptions({"--size", bad}, error).has_value()) << bad;
    EXPECT_NE(error.find("--size"), std::string::npos) << error;
  }
}

// The host runs in a child process, so removing the display variables there leaves the other
// tests' environment alone.
TEST(WindowHost, WithoutADisplayItSaysSoOnceAndTheBotPlaysHeadless) {
  test_support::TempDir dir;
  // The child's streams write to files because string streams filled in its own memory would not
  // reach this process.
  const auto outFile = dir / "out.txt", errFile = dir / "err.txt";
  const int status = test_support::inChild([&] {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    HostOptions options;
    options.levels = 1;
    options.dataDir = (dir / "data").string();
    options.assetsDir = SPELLSTRIDE_ASSETS_DIR;
    std::ofstream out(outFile), err(errFile);
    return runWindow(options, out, err);
  });
  // An exit code means something only after a normal exit, so a crash has to stop the test here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string err = readTextFile(errFile);
  // rfind with position 0 matches only at the very start, which makes it a "starts with" test. The
  // reason between the brackets is left open, as it can differ by machine.
  EXPECT_EQ(err.rfind("spellstride: no display (", 0), 0u) << err;
  EXPECT_NE(err.find("); playing headless with the bot\n"), std::string::npos) << err;
  // One newline in all means that the opening words, the reason and the ending share a single line
  // and nothing else was reported.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(readTextFile(outFile).rfind("level 0: won", 0), 0u) << readTextFile(outFile);
}

TEST(WindowHost, TheBotPlaysInARealWindowUnderXvfb) {
  if (!window_test::haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
  test_support::TempDir dir;
  // The redirection applies to the whole xvfb-run command, so the log also holds what xvfb-run
  // itself prints, such as a failure to start the server.
  const std::string command = window_test::underXvfb(
      std::string(SPELLSTRIDE_BINARY) + " --strict --frames 120 --autoplay --data-dir '" + (dir / "data").string() +
      "' --assets '" + SPELLSTRIDE_ASSETS_DIR + "' >'" + (dir / "log.txt").string() + "' 2>&1");
  const int status = std::system(command.c_str());
  const std::string log = readTextFile(dir / "log.txt");
  ASSERT_TRUE(WIFEXITED(status)) << log;
  EXPECT_EQ(WEXITSTATUS(status), 0) << log;
  // The headless fallback also exits with 0, so the exit code alone would not show that a window
  // opened.
  EXPECT_EQ(log.find("no display"), std::string::npos) << "the window did not open:\n" << log;
}

// Real frame times, a real mouse source swapped for the bot's hand: what the window recorded
// replays headless to the levels it printed and the save it left.
TEST(WindowHost, ABotSessionRecordedInAWindowReplaysHeadlessToTheSameLevelsAndSave) {
  if (!window_test::haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
  test_support::TempDir dir;
  const std::string assets = std::string(" --assets '") + SPELLSTRIDE_ASSETS_DIR + "'";
  const std::string session = (dir / "session.jsonl").string();
  // Long enough for the first level to be won at any frame rate the pacing allows.
  const std::string command = window_test::underXvfb(
      std::string(SPELLSTRIDE_BINARY) + " --strict --frames 1400 --autoplay --json" + assets + " --data-dir '" +
      (dir / "played").string() + "' --record '" + session + "' >'" + (dir / "window.txt").string() + "' 2>/dev/null");
  // The errors of this run are thrown away, which keeps the captured text to standard output, the
  // part compared with the replay.
  const int status = std::system(command.c_str());
  const std::string window = readTextFile(dir / "window.txt");
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << window;
  // Requiring a won level here keeps the later comparison from passing on two runs that both
  // finished nothing.
  ASSERT_EQ(window.rfind("recorded 1400 frames to " + session + "\nlevel 0: won in ", 0), 0u) << window;

  // The replay gets a data folder of its own, so its save has to come from the replayed input and
  // not from the file the window run left.
  const std::string replay = std::string(SPELLSTRIDE_BINARY) + " --headless --strict --replay '" + session +
                             "' --json" + assets + " --data-dir '" + (dir / "replayed").string() + "' >'" +
                             (dir / "replay.txt").string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(replay.c_str()), 0) << readTextFile(dir / "replay.txt");
  const std::string replayed = readTextFile(dir / "replay.txt");
  // The first line differs between the runs ("recorded" against "replayed"), so it is cut off.
  // Text without a newline comes back whole, since npos + 1 wraps to 0.
  const auto levels = [](const std::string& text) { return text.substr(text.find('\n') + 1); };
  EXPECT_EQ(replayed.rfind("replayed 1400 frames from " + session + "\n", 0), 0u) << replayed;
  EXPECT_EQ(levels(replayed), levels(window));
  EXPECT_EQ(readTextFile(dir / "replayed" / "userPreferences.dat"),
            readTextFile(dir / "played" / "userPreferences.dat"));
}

}  // namespace
