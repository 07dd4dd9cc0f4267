// The data asset holding the upgrade settings (ProjectSettings/UpgradeSettings).
#pragma once

#include "engine/core/asset.h"
#include "spellstride/shell/UpgradeData.h"

class UpgradesDataCreator : public engine::Asset {
 public:
  UpgradeData data;

  static void reflect(engine::Fields<UpgradesDataCreator>& f);
};
