// The one place that names every game type for scene and asset files.
#include "spellstride/register_types.h"

#include "spellstride/core/register_core.h"

void registerGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  registerCoreTypes();
}
