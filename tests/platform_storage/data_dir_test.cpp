// Where the data directory is: XDG rules, the home fallback and the host's override.
#include "platform/storage/data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Both values come in as arguments, XDG first and home second, so these rule tests need no change
// to the process environment.
TEST(ResolveDataDirectory, PrefersAnAbsoluteXdgDataHome) {
  EXPECT_EQ(resolve_data_directory("/x/data", "/home/p"), "/x/data/spellstride");
}

TEST(ResolveDataDirectory, FallsBackToHomeWhenXdgIsUnsetEmptyOrRelative) {
  const std::filesystem::path expected = "/home/p/.local/share/spellstride";
  EXPECT_EQ(resolve_data_directory(nullptr, "/home/p"), expected);
  EXPECT_EQ(resolve_data_directory("", "/home/p"), expected);
  EXPECT_EQ(resolve_data_directory("relative/data", "/home/p"), expected);
}

// An empty path stands for "no directory found". A relative XDG value is not used even as a last
// resort when there is no home.
TEST(ResolveDataDirectory, IsEmptyWithoutEither) {
  EXPECT_TRUE(resolve_data_directory(nullptr, nullptr).empty());
  EXPECT_TRUE(resolve_data_directory("", "").empty());
  EXPECT_TRUE(resolve_data_directory("relative", nullptr).empty());
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // A null value unsets the variable for the scope. The old value is copied into a string because
  // a later setenv or unsetenv may invalidate the pointer getenv returned.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // Tells a variable that was absent from one that was set but empty: the first is unset again,
  // the second gets its empty string back.
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Kept as a pointer and used again in the destructor, so the name must outlive this object; the
  // tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirectory, FollowsTheEnvironmentByDefault) {
  ScopedEnv xdg("XDG_DATA_HOME", "/tmp/xdg-test");
  // The override outlives a single test, so it is cleared first; otherwise a directory chosen
  // elsewhere would hide the environment set above.
  set_data_directory({});
  EXPECT_EQ(default_data_directory(), "/tmp/xdg-test/spellstride");
  EXPECT_EQ(data_directory(), "/tmp/xdg-test/spellstride");
}

TEST(DataDirectory, UsesHomeWithoutXdg) {
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  ScopedEnv home("HOME", "/tmp/home-test");
  set_data_directory({});
  EXPECT_EQ(data_directory(), "/tmp/home-test/.local/share/spellstride");
}

// The home found here depends on the machine, so the test checks just that the path is absolute
// and ends in the application's folder.
TEST(DataDirectory, FindsAHomeEvenWithoutTheHomeVariable) {
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  ScopedEnv home("HOME", nullptr);
  const std::filesystem::path dir = default_data_directory();
  EXPECT_TRUE(dir.is_absolute());
  EXPECT_EQ(dir.filename(), "spellstride");
}

// The chosen directory is used as given, with no application folder added to it, unlike the paths
// built from the environment.
TEST(DataDirectory, TheOverrideWinsUntilCleared) {
  ScopedEnv xdg("XDG_DATA_HOME", "/tmp/xdg-test");
  set_data_directory("/tmp/chosen");
  EXPECT_EQ(data_directory(), "/tmp/chosen");
  set_data_directory({});
  EXPECT_EQ(data_directory(), "/tmp/xdg-test/spellstride");
}

// Relies on this path not existing beforehand, since the check looks at the real file system.
TEST(DataDirectory, IsNotCreatedJustByAskingForIt) {
  ScopedEnv xdg("XDG_DATA_HOME", "/tmp/spellstride-never-created");
  set_data_directory({});
  EXPECT_FALSE(std::filesystem::exists(data_directory()));
}

}  // namespace
}  // namespace engine
