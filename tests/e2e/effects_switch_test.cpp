// The hit effects only watch the game: the bot's whole run reports the same with effects on,
// with --no-effects, and with the sound muted as well.
#include "../support/temp_dir.h"
#include "app/headless_host.h"
#include "app/host_options.h"
#include "engine/core/log.h"
#include "engine/storage/data_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string autoplayJson(std::uint32_t seed, bool effects, bool muted) {
  const test_support::TempDir data;
  if (muted) std::ofstream(data / "settings.json") << R"({"muted": true})";
  HostOptions options;
  options.headless = options.autoplay = options.json = true;
  options.seed = seed;
  options.effects = effects;
  options.dataDir = data.path().string();
  std::ostringstream report;
  EXPECT_EQ(runHeadless(options, report), 0) << report.str();
  engine::setDataDirectory({});
  return report.str();
}

TEST(EffectsSwitch, TheBotsRunIsTheSameWithEffectsOnOffAndMuted) {
  engine::log::setConsoleEnabled(false);
  for (const std::uint32_t seed : {1u, 4u}) {
    const std::string on = autoplayJson(seed, true, false);
    ASSERT_NE(on.find("\"result\":\"won\""), std::string::npos) << on;
    EXPECT_EQ(autoplayJson(seed, false, false), on) << "seed " << seed;
    EXPECT_EQ(autoplayJson(seed, false, true), on) << "seed " << seed;
    EXPECT_EQ(autoplayJson(seed, true, true), on) << "seed " << seed;
  }
  engine::log::setConsoleEnabled(true);
}

}  // namespace
