// The data asset holding the project-wide settings (ProjectSettings/ProjectGlobalSettings).
#pragma once

#include "engine/core/asset.h"
#include "spellstride/shell/ProjectSettingsData.h"

class SettingsCreator : public engine::Asset {
 public:
  ProjectSettingsData data;

  static void reflect(engine::Fields<SettingsCreator>& f);
};
