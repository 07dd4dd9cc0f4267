// The sound settings in settings.json: read when good, defaults and a reason otherwise.
#include "../support/temp_dir.h"
#include "spellstride/sound/SoundSettings.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Writes a settings.json into a fresh folder, loads it and compares the volume, the mute flag and
// the reason given. A missing file or key is no error and gives full volume, not muted; a value of
// the wrong type or range, or a broken file, keeps the default and names the cause.
TEST(SoundSettings, ReadsBothKeysAndKeepsTheDefaultsForAnythingWrong) {
  const struct {
    const char* file;  // null: no settings file
    float volume;
    bool muted;
    const char* error;  // a part of the reason; empty: none
  } cases[] = {
      {nullptr, 1.0f, false, ""},
      {R"({"DESKey": "abcdefgh"})", 1.0f, false, ""},
      {R"({"masterVolume": 0.25, "muted": true})", 0.25f, true, ""},
      {R"({"muted": false, "masterVolume": 0})", 0.0f, false, ""},
      {R"({"masterVolume": 1.5})", 1.0f, false, "masterVolume"},
      {R"({"masterVolume": "loud"})", 1.0f, false, "masterVolume"},
      {R"({"muted": 1})", 1.0f, false, "muted"},
      {R"({"muted": tru)", 1.0f, false, "not valid JSON"},
      {"[true]", 1.0f, false, "not a JSON object"},
  };
  for (const auto& c : cases) {
    const test_support::TempDir dir;
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    if (c.file) std::ofstream(dir / "settings.json") << c.file;
    const SoundSettings s = SoundSettings::Load(dir.path());
    const std::string label = c.file ? c.file : "(no file)";
    EXPECT_EQ(s.masterVolume, c.volume) << label;
    EXPECT_EQ(s.muted, c.muted) << label;
    if (*c.error)
      EXPECT_NE(s.error.find(c.error), std::string::npos) << label << ": " << s.error;
    else
      EXPECT_EQ(s.error, "") << label;
  }
}

TEST(SoundSettings, AFileNestedTooDeeplyKeepsTheDefaults) {
  const test_support::TempDir dir;
  // The brackets balance, so only the depth of 60,000 can be the reason for refusing the file.
  std::ofstream(dir / "settings.json") << std::string(60000, '[') << std::string(60000, ']');
  const SoundSettings s = SoundSettings::Load(dir.path());
  EXPECT_EQ(s.masterVolume, 1.0f);
  EXPECT_NE(s.error.find("not valid JSON"), std::string::npos) << s.error;
}

}  // namespace
