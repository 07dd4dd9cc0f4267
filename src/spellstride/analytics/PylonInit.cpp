// The kit's one-time set-up.
#include "spellstride/analytics/PylonInit.h"

#include "engine/sdk/publisher_kit.h"

void PylonInit::onAwake() { engine::publisher_kit::setUp(); }
