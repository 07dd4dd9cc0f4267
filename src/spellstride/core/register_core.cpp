// Core component types, by the names scene files use.
#include "spellstride/core/register_core.h"

#include "engine/core/type_registry.h"
#include "spellstride/core/Timer.h"

void registerCoreTypes() { engine::types().component<OstrelExtensions::Timer>("Timer"); }
