// The upgrade settings record.
#pragma once

#include "engine/core/reflect.h"

struct UpgradeData {
  bool example = false;

  static void reflect(engine::Fields<UpgradeData>& f);
};
