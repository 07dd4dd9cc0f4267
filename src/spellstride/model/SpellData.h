// One castable entry of the spell caster: a spell and the actions its cast runs.
#pragma once

#include "engine/core/event_list.h"
#include "engine/core/reflect.h"

#include <memory>

class Spell;

struct SpellData {
  std::shared_ptr<::Spell> Spell;
  engine::EventList spellUseEvent;

  static void reflect(engine::Fields<SpellData>& f);
};
