// Loading the settings assets by resource path.
#include "spellstride/shell/GameSettings.h"

#include <string>

#include "engine/core/world.h"

namespace {

// A missing asset is an ordinary state (none set up yet), so it is passed over quietly;
// a file that is there but broken is still reported by the asset store.
template <class T>
std::shared_ptr<T> LoadIfPresent(engine::AssetStore& assets, const std::string& name) {
  const std::string path = "Resources/" + name;
  if (!std::filesystem::is_regular_file(assets.fileOf(path))) return nullptr;
  return assets.load<T>(path);
}

}  // namespace

void GameSettings::onAwake() {
  engine::AssetStore& assets = world().assets();
  settings = LoadIfPresent<SettingsCreator>(assets, SettingsPath);
  upgrades = LoadIfPresent<UpgradesDataCreator>(assets, UpgradesPath);
}
