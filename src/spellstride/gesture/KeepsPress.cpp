// A marker read by UiPointer; it has no fields.
#include "spellstride/gesture/KeepsPress.h"

#include "engine/core/reflect_json.h"

void KeepsPress::reflect(engine::Fields<KeepsPress>& /*f*/) {}
