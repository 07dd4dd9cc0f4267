// The project-wide settings record.
#pragma once

#include "engine/core/reflect.h"

struct ProjectSettingsData {
  // Held for the settings screen; nothing acts on it yet.
  bool clearUserDataAtStart = false;

  static void reflect(engine::Fields<ProjectSettingsData>& f);
};
