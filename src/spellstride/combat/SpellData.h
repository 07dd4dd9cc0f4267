// One castable entry of the spell caster: a spell and the actions its cast runs.
#pragma once

#include "platform/event_list.h"
#include "platform/reflect.h"

#include <memory>

class Spell;

struct SpellData {
  std::shared_ptr<::Spell> Spell;
  engine::EventList spellUseEvent;

  static void reflect(engine::Fields<SpellData>& f);
};
