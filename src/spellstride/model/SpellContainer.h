// The catalogue asset: every spell of the game, in authoring order.
#pragma once

#include "engine/core/asset.h"

#include <memory>
#include <string>
#include <vector>

class Spell;

class SpellContainer : public engine::Asset {
 public:
  std::vector<std::shared_ptr<Spell>> Spells;

  // By the asset's own name (not the spell's `Name`), exact and case-sensitive; null if none.
  Spell* GetSpellByName(const std::string& name) const;
  // Authoring: the list becomes every Spell asset loaded right now.
  void LoadSpells();

  static void reflect(engine::Fields<SpellContainer>& f);
};
