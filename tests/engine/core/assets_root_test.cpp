// The assets folder an installed binary finds beside itself, and the order of the lookup.
#include "engine/core/assets_root.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Builds a small install tree under the temporary folder, with the binary's path in games/ and the
// assets in share/spellstride/assets, and asks the lookup what it finds as parts of the tree and
// the environment variable come and go. Each test starts with only games/ present and the variable
// unset, so whatever a test needs it creates itself. The binary is never created: its path alone
// is enough for the lookup.
class AssetsRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* env = std::getenv("SPELLSTRIDE_ASSETS")) savedEnv_ = env;
    unsetenv("SPELLSTRIDE_ASSETS");
    // The process id keeps test processes running at the same time out of each other's folders.
    prefix_ = fs::temp_directory_path() / ("spellstride-assets-root-" + std::to_string(::getpid()));
    fs::remove_all(prefix_);
    fs::create_directories(prefix_ / "games");
  }
  void TearDown() override {
    fs::remove_all(prefix_);
    if (savedEnv_) setenv("SPELLSTRIDE_ASSETS", savedEnv_->c_str(), 1);
  }
  fs::path binary() const { return prefix_ / "games" / "spellstride"; }
  fs::path installed() const { return prefix_ / "share" / "spellstride" / "assets"; }

  fs::path prefix_;
  // Empty when the variable was not set at all, which is not the same as set to an empty string.
  std::optional<std::string> savedEnv_;
};

TEST_F(AssetsRootTest, AnInstallsAssetsAreFoundBesideItsBinary) {
  fs::create_directories(installed());
  EXPECT_EQ(engine::installedAssetsRoot(binary()), installed());
  // However the binary's path was spelled.
  EXPECT_EQ(engine::installedAssetsRoot(prefix_ / "games" / "." / "spellstride"), installed());
}

TEST_F(AssetsRootTest, NoInstallLayoutMeansNoInstalledAssets) {
  EXPECT_EQ(engine::installedAssetsRoot(binary()), fs::path{});  // nothing under share/
  fs::create_directories(installed().parent_path());
  // A plain file takes the place of the assets folder, so a check for mere existence would wrongly
  // accept it.
  std::ofstream(installed()) << "not a folder";
  EXPECT_EQ(engine::installedAssetsRoot(binary()), fs::path{});
  EXPECT_EQ(engine::installedAssetsRoot(fs::path{}), fs::path{});
}

TEST_F(AssetsRootTest, EnvironmentThenInstallThenSourceTree) {
  // This folder does not exist: the last choice is handed back without being looked for on disk.
  const fs::path source = "/nowhere/source/assets";
  EXPECT_EQ(engine::chooseAssetsRoot(binary(), source), source);
  fs::create_directories(installed());
  EXPECT_EQ(engine::chooseAssetsRoot(binary(), source), installed());
  setenv("SPELLSTRIDE_ASSETS", "/from/env", 1);
  EXPECT_EQ(engine::chooseAssetsRoot(binary(), source), fs::path("/from/env"));
  setenv("SPELLSTRIDE_ASSETS", "", 1);  // set but empty counts as unset
  EXPECT_EQ(engine::chooseAssetsRoot(binary(), source), installed());
}

TEST_F(AssetsRootTest, ABinaryInItsBuildFolderUsesTheSourceTree) {
  const fs::path self = engine::runningExecutable();
  ASSERT_TRUE(self.is_absolute()) << self;
  // The name of this test's own executable, so renaming the build target means changing it here.
  EXPECT_EQ(self.filename(), "test_engine_core");
  EXPECT_EQ(engine::World::defaultAssetsRoot(), fs::path(SPELLSTRIDE_ASSETS_DIR));
}

}  // namespace
