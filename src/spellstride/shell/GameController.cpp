// Persistence for the object it sits on.
#include "spellstride/shell/GameController.h"

#include "engine/core/world.h"

void GameController::onAwake() { world().makePersistent(object()); }
