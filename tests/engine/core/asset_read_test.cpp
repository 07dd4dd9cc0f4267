// The asset store's reading of files: what is not a readable JSON file is one error line, not
// a hang or a crash, and a file content names (a sound, a picture) is held to the same limits.
#include "engine/core/asset_store.h"

#include "engine/core/log.h"
#include "engine/storage/file_store.h"

#include "../../support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace {

// Puts awkward files into a temporary folder, points an AssetStore at it and checks how each read
// is turned down. JSON goes through load, which returns null and logs the reason; files named by
// content go through readContentFile, which logs nothing here but hands the reason back in a
// string. The cases are chosen so that a plain open-and-read would hang, exhaust the stack or take
// in far too much.
TEST(AssetRead, ADeviceOrDeepNestingIsRefusedWithOneErrorLine) {
  const test_support::TempDir root;
  std::filesystem::create_directories(root / "Data");
  // This device never reaches an end of file, so reading it to the end would never return.
  std::filesystem::create_symlink("/dev/zero", root / "Data" / "Zero.json");
  // The brackets balance, so the depth is the only thing wrong with this text.
  std::ofstream(root / "Data" / "Deep.json") << std::string(100000, '[') << std::string(100000, ']');
  engine::AssetStore store(root.path());
  const std::pair<const char*, const char*> cases[] = {{"Data/Zero", "not a regular file (a device)"},
                                                       {"Data/Deep", "nested deeper than 256 levels"}};
  for (const auto& [path, why] : cases) {
    // A new capture for each case keeps the count of one from adding up over the loop.
    engine::LogCapture log;
    EXPECT_EQ(store.load(path), nullptr) << path;
    ASSERT_EQ(log.texts(engine::LogLevel::Error).size(), 1u) << path;
    EXPECT_NE(log.texts(engine::LogLevel::Error)[0].find(why), std::string::npos)
        << log.texts(engine::LogLevel::Error)[0];
  }
}

TEST(AssetRead, AFileNamedByContentStaysInsideTheAssetsAndIsARegularFileWithinTheCap) {
  const test_support::TempDir root;
  std::filesystem::create_directories(root / "Audio");
  std::ofstream(root / "Audio" / "Fine.wav") << "RIFF";
  // The file exists, so the refusal of "../Outside.wav" is due to its path and not to a missing
  // file.
  std::ofstream(root / "Outside.wav") << "RIFF";
  std::filesystem::create_symlink("/dev/zero", root / "Audio" / "Zero.wav");
  // A plain open for reading would block here, as nothing ever opens the pipe to write.
  ASSERT_EQ(::mkfifo((root / "Audio" / "Pipe.wav").c_str(), 0600), 0);
  std::ofstream(root / "Audio" / "Huge.wav").close();
  std::filesystem::resize_file(root / "Audio" / "Huge.wav", engine::kMaxReadBytes + 1);  // sparse
  const engine::AssetStore store(root.path());
  const std::pair<const char*, const char*> refused[] = {
      {"../Outside.wav", "not a path inside the assets folder"},
      {"/dev/zero", "not a path inside the assets folder"},
      {"Audio/Zero.wav", "not a regular file (a device)"},
      {"Audio/Pipe.wav", "not a regular file (a pipe)"},
      {"Audio/Huge.wav", "too large"},
      {"Audio/Missing.wav", "file not found"},
  };
  for (const auto& [path, reason] : refused) {
    std::string why;
    EXPECT_FALSE(store.readContentFile(path, why)) << path;
    EXPECT_NE(why.find(reason), std::string::npos) << path << ": " << why;
  }
  std::string why;
  EXPECT_EQ(store.readContentFile("Audio/Fine.wav", why), "RIFF") << why;
}

}  // namespace
