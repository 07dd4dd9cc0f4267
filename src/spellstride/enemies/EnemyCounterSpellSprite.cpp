// The pedestal row's fields as scenes author them.
#include "spellstride/enemies/EnemyCounterSpellSprite.h"

#include "engine/core/reflect_json.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

// Binds a row's element and its two assets to named fields. Pedestal keeps a list of such rows and
// uses the first whose element matches its enemy's.
void EnemyCounterSpellSprite::reflect(engine::Fields<EnemyCounterSpellSprite>& f) {
  f.field("SusceptibleElement", &EnemyCounterSpellSprite::SusceptibleElement)
      .field("SpellSprite", &EnemyCounterSpellSprite::SpellSprite)
      .field("TopOfPedestalMaterial", &EnemyCounterSpellSprite::TopOfPedestalMaterial);
}
