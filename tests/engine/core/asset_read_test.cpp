// The asset store's reading of files: what is not a readable JSON file is one error line, not
// a hang or a crash.
#include "engine/core/asset_store.h"

#include "engine/core/log.h"

#include "../../support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(AssetRead, ADeviceOrDeepNestingIsRefusedWithOneErrorLine) {
  const test_support::TempDir root;
  std::filesystem::create_directories(root / "Data");
  std::filesystem::create_symlink("/dev/zero", root / "Data" / "Zero.json");
  std::ofstream(root / "Data" / "Deep.json") << std::string(100000, '[') << std::string(100000, ']');
  engine::AssetStore store(root.path());
  const std::pair<const char*, const char*> cases[] = {{"Data/Zero", "not a regular file (a device)"},
                                                       {"Data/Deep", "nested deeper than 256 levels"}};
  for (const auto& [path, why] : cases) {
    engine::LogCapture log;
    EXPECT_EQ(store.load(path), nullptr) << path;
    ASSERT_EQ(log.texts(engine::LogLevel::Error).size(), 1u) << path;
    EXPECT_NE(log.texts(engine::LogLevel::Error)[0].find(why), std::string::npos)
        << log.texts(engine::LogLevel::Error)[0];
  }
}

}  // namespace
