// Persistence for the object it sits on.
#include "spellstride/shell/GameController.h"

#include "platform/world.h"

void GameController::onAwake() { world().makePersistent(object()); }
