// A pedestal's row for one spell element: the picture and the top material it shows.
#pragma once

#include "engine/core/reflect.h"
#include "spellstride/model/SpellElement.h"

#include <memory>

namespace engine {
class Sprite;
}
namespace engine {
class Material;
}

struct EnemyCounterSpellSprite {
  SpellElement SusceptibleElement = SpellElement::FIRE;
  std::shared_ptr<engine::Sprite> SpellSprite;
  std::shared_ptr<engine::Material> TopOfPedestalMaterial;

  static void reflect(engine::Fields<EnemyCounterSpellSprite>& f);
};
