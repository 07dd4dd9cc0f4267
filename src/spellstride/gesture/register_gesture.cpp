// One line per type, and the store's way to its asset.
#include "spellstride/gesture/register_gesture.h"

#include "engine/core/type_registry.h"
#include "spellstride/gesture/Drawable.h"
#include "spellstride/gesture/GestureRecognizer.h"
#include "spellstride/gesture/GesturesData.h"
#include "spellstride/gesture/GesturesDataFile.h"
#include "spellstride/gesture/KeepsPress.h"

// Adds three component types and one asset type, read through GesturesData::readText, to the
// engine's type registry, then installs the template file access. A name changed here no longer
// matches files using the old one.
void registerGestureTypes() {
  auto& types = engine::types();
  types.component<Inkpad::Drawable>("Drawable");
  types.component<GestureRecognizer>("GestureRecognizer");
  types.component<KeepsPress>("KeepsPress");
  types.asset<GesturesData>("GesturesData", &GesturesData::readText);
  GesturesDataFile::Install();
}
