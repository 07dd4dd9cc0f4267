/*
 * Carries the parsed options into the engine in two stages. Process-wide state comes first: log
 * strictness, the game's types, the data directory, then analytics, whose settings are read from
 * that directory. The other functions turn options into plain values (bot options, assets folder,
 * screen) or act on one world, such as the effects switch. The audio capture is a pair around the
 * frames a host runs: startAudioOut opens it, finishAudioOut closes it.
 */
#include "app/host_setup.h"

#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/sdk/analytics_event.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/platform_error.h"
#include "spellstride/effects/Effects.h"
#include "spellstride/register_types.h"
#include "spellstride/shell/AnalyticsSettings.h"

AnalyticsSettings prepareGame(const HostOptions& options) {
  // Set first so that it is already in force for whatever the later steps log, such as the
  // analytics warning.
  engine::log::setStrict(options.strict);
  registerGameTypes();
  // Has to come before startAnalytics, which loads its settings from engine::dataDirectory().
  if (!options.dataDir.empty()) engine::setDataDirectory(options.dataDir);
  return startAnalytics(options);
}

AnalyticsSettings startAnalytics(const HostOptions& options) {
  AnalyticsSettings settings;
  try {
    settings = AnalyticsSettings::Load(engine::dataDirectory());
  } catch (const engine::PlatformError& e) {
    // A missing data directory doesn't stop the run: it goes on with analytics off, and the reason
    // is logged below.
    settings.analytics = false;
    settings.error = std::string("no data directory (") + e.what() + "); analytics off";
  }
  if (!settings.error.empty()) engine::log::warning("ANALYTICS: " + settings.error);
  if (!options.replay.empty()) settings.analyticsEndpoint.clear();
  if (settings.analytics)
    engine::analytics_events::start({.version = SPELLSTRIDE_VERSION, .platform = "native"});
  else
    engine::analytics_events::stop();
  return settings;
}

std::filesystem::path assetsRoot(const HostOptions& options) {
  return options.assetsDir.empty() ? engine::World::defaultAssetsRoot() : std::filesystem::path(options.assetsDir);
}

bot::BotOptions botOptions(const HostOptions& options) {
  bot::BotOptions bot;
  bot.seed = options.seed;
  bot.spot = options.drawIn;
  bot.missPercent = options.misses;
  return bot;
}

void applyEffectsOption(engine::World& world, const HostOptions& options) {
  world.state<EffectsSwitch>().on = options.effects;
}

namespace {

constexpr double kAudioOutRingOutSeconds = 1.5;

}  // namespace

bool startAudioOut(engine::World& world, const HostOptions& options) {
  if (options.audioOut.empty()) return true;
  std::string error;
  if (world.service<engine::AudioService>().captureTo(options.audioOut, error)) return true;
  engine::log::error("HOST: --audio-out: " + error);
  return false;
}

bool finishAudioOut(engine::World& world, const HostOptions& options) {
  if (options.audioOut.empty()) return true;
  auto& audio = world.service<engine::AudioService>();
  // The bot leaves a won level at once; the win's fanfare should still be in the file.
  audio.ringOut(kAudioOutRingOutSeconds);
  std::string error;
  if (audio.finishCapture(error)) return true;
  engine::log::error("HOST: --audio-out: " + error);
  return false;
}

engine::Screen screenFor(const HostOptions& options) {
  // Both sides are needed: a width of 1080 with a height of 0 gives the default screen.
  if (options.width <= 0 || options.height <= 0) return {};
  return engine::Screen::portraitFor(options.width, options.height);
}
