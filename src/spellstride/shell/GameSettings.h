// The persistent holder of the two settings assets, loaded when it is created.
#pragma once

#include <memory>

#include "spellstride/shell/SettingsCreator.h"
#include "spellstride/shell/Singleton.h"
#include "spellstride/shell/UpgradesDataCreator.h"

class GameSettings : public Singleton<GameSettings> {
 public:
  static constexpr const char* SettingsPath = "ProjectSettings/ProjectGlobalSettings";
  static constexpr const char* UpgradesPath = "ProjectSettings/UpgradeSettings";

  // None when the asset is missing or of another type.
  std::shared_ptr<SettingsCreator> settings;
  std::shared_ptr<UpgradesDataCreator> upgrades;

  void onAwake() override;
};
