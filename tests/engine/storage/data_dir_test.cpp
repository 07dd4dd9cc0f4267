// Where the data directory is: XDG rules, the home fallback and the host's override.
#include "engine/storage/data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Checks how the data directory is chosen, in two layers. resolveDataDirectory gets the two
// candidate values as arguments and needs no environment, while defaultDataDirectory and
// dataDirectory follow the process environment, which ScopedEnv changes and restores. The
// directory set with setDataDirectory outlives a test, so tests that expect the default clear it
// first.
TEST(ResolveDataDirectory, PrefersAnAbsoluteXdgDataHome) {
  EXPECT_EQ(resolveDataDirectory("/x/data", "/home/p"), "/x/data/spellstride");
}

TEST(ResolveDataDirectory, FallsBackToHomeWhenXdgIsUnsetEmptyOrRelative) {
  const std::filesystem::path expected = "/home/p/.local/share/spellstride";
  EXPECT_EQ(resolveDataDirectory(nullptr, "/home/p"), expected);
  EXPECT_EQ(resolveDataDirectory("", "/home/p"), expected);
  // The XDG rules call for an absolute path, so a relative one counts as unset.
  EXPECT_EQ(resolveDataDirectory("relative/data", "/home/p"), expected);
}

TEST(ResolveDataDirectory, IsEmptyWithoutEither) {
  // An empty path is the answer when neither value can be used.
  EXPECT_TRUE(resolveDataDirectory(nullptr, nullptr).empty());
  EXPECT_TRUE(resolveDataDirectory("", "").empty());
  EXPECT_TRUE(resolveDataDirectory("relative", nullptr).empty());
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before the change, since setenv may invalidate the pointer from
    // getenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  // Empty means the variable was not set, which differs from set to "" and is restored by
  // unsetting it.
  std::optional<std::string> old_;
};

TEST(DataDirectory, FollowsTheEnvironmentByDefault) {
  ScopedEnv xdg("XDG_DATA_HOME", "/tmp/xdg-test");
  setDataDirectory({});
  EXPECT_EQ(defaultDataDirectory(), "/tmp/xdg-test/spellstride");
  EXPECT_EQ(dataDirectory(), "/tmp/xdg-test/spellstride");
}

TEST(DataDirectory, UsesHomeWithoutXdg) {
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  ScopedEnv home("HOME", "/tmp/home-test");
  setDataDirectory({});
  EXPECT_EQ(dataDirectory(), "/tmp/home-test/.local/share/spellstride");
}

TEST(DataDirectory, FindsAHomeEvenWithoutTheHomeVariable) {
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  ScopedEnv home("HOME", nullptr);
  const std::filesystem::path dir = defaultDataDirectory();
  EXPECT_TRUE(dir.is_absolute());
  // The home differs between machines, so only the last part can be compared.
  EXPECT_EQ(dir.filename(), "spellstride");
}

TEST(DataDirectory, TheOverrideWinsUntilCleared) {
  ScopedEnv xdg("XDG_DATA_HOME", "/tmp/xdg-test");
  setDataDirectory("/tmp/chosen");
  EXPECT_EQ(dataDirectory(), "/tmp/chosen");
  // An empty path clears the override.
  setDataDirectory({});
  EXPECT_EQ(dataDirectory(), "/tmp/xdg-test/spellstride");
}

TEST(DataDirectory, IsNotCreatedJustByAskingForIt) {
  ScopedEnv xdg("XDG_DATA_HOME", "/tmp/spellstride-never-created");
  setDataDirectory({});
  EXPECT_FALSE(std::filesystem::exists(dataDirectory()));
}

}  // namespace
}  // namespace engine
