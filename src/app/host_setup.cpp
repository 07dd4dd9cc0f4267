#include "app/host_setup.h"

#include "platform/storage/data_dir.h"
#include "platform/world.h"
#include "spellstride/register_types.h"

void prepareGame(const HostOptions& options) {
  registerGameTypes();
  if (!options.dataDir.empty()) engine::setDataDirectory(options.dataDir);
}

std::filesystem::path assetsRoot(const HostOptions& options) {
  return options.assetsDir.empty() ? engine::World::defaultAssetsRoot() : std::filesystem::path(options.assetsDir);
}

bot::BotOptions botOptions(const HostOptions& options) {
  bot::BotOptions bot;
  bot.seed = options.seed;
  return bot;
}

engine::Screen screenFor(const HostOptions& options) {
  if (options.width <= 0 || options.height <= 0) return {};
  return engine::Screen::portraitFor(options.width, options.height);
}
