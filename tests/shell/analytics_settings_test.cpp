// The two analytics settings of settings.json: what each value means, and that a bad one
// falls to the side of sending less, saying why.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../support/temp_dir.h"
#include "engine/storage/file_store.h"
#include "spellstride/shell/AnalyticsSettings.h"

namespace {

using test_support::TempDir;
using ::testing::HasSubstr;

// Each case gets a fresh folder and checks the switch, the address, the error text and Sends()
// together. A missing file or key is no error: analytics stays on with an empty address.
TEST(AnalyticsSettingsTest, EachFileMeansWhatItSays) {
  struct Case {
    const char* file;  // null: no settings.json
    bool analytics;
    const char* endpoint;
    const char* error;  // a piece of the error, "" for none
  };
  // The two settings fail separately. A bad "analytics" value, such as 0 or "no", turns the switch
  // off, while a bad address leaves it on and only empties the endpoint. A file that does not
  // parse to an object turns analytics off.
  const Case cases[] = {
      {nullptr, true, "", ""},
      {R"({"masterVolume":0.5})", true, "", ""},
      {R"({"analytics":false})", false, "", ""},
      {R"({"analytics":true,"analyticsEndpoint":"http://127.0.0.1:8123/?database=game"})", true,
       "http://127.0.0.1:8123/?database=game", ""},
      {R"({"analytics":false,"analyticsEndpoint":"https://ch.example.org/"})", false, "https://ch.example.org/", ""},
      {R"({"analyticsEndpoint":""})", true, "", ""},
      {R"({"analytics":"no"})", false, "", "\"analytics\" that is not true or false; analytics off"},
      {R"({"analytics":0})", false, "", "analytics off"},
      {R"({"analyticsEndpoint":"ftp://x/"})", true, "", "not an http:// or https:// address; nothing is sent"},
      {R"({"analyticsEndpoint":7})", true, "", "nothing is sent"},
      {"[1,2]", false, "", "is not a JSON object; analytics off"},
      {"{\"analytics\":", false, "", "analytics off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "no file");
    TempDir dir;
    if (c.file) engine::writeTextFile(dir / "settings.json", c.file);
    const AnalyticsSettings settings = AnalyticsSettings::Load(dir.path());
    EXPECT_EQ(settings.analytics, c.analytics);
    EXPECT_EQ(settings.analyticsEndpoint, c.endpoint);
    // An empty substring matches any text, so the cases without an error need the exact comparison
    // instead.
    if (*c.error) EXPECT_THAT(settings.error, HasSubstr(c.error));
    else EXPECT_EQ(settings.error, "");
    // Sending takes both the switch and an address: with no file the switch is on, yet Sends() is
    // false.
    EXPECT_EQ(settings.Sends(), c.analytics && *c.endpoint);
  }
}

TEST(AnalyticsSettingsTest, AnOverlongEndpointSendsNothing) {
  TempDir dir;
  // The address has a proper scheme and closing slash, 7 + 3000 + 1 = 3008 characters, so its
  // length is what gets it refused.
  engine::writeTextFile(dir / "settings.json",
                        R"({"analyticsEndpoint":"http://)" + std::string(3000, 'a') + R"(/"})");
  const AnalyticsSettings settings = AnalyticsSettings::Load(dir.path());
  EXPECT_EQ(settings.analyticsEndpoint, "");
  EXPECT_FALSE(settings.Sends());
  EXPECT_THAT(settings.error, HasSubstr("nothing is sent"));
}

}  // namespace
