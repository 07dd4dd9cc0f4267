// A spell as a data asset: the gesture name that casts it, its type, element and icon.
// Spells are compared by asset identity, never by their fields.
#pragma once

#include "engine/core/asset.h"
#include "spellstride/model/SpellElement.h"
#include "spellstride/model/SpellType.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

class Spell : public engine::Asset, public std::enable_shared_from_this<Spell> {
 public:
  std::string Name;
  ::SpellType SpellType = ::SpellType::ATTACK;
  ::SpellElement SpellElement = ::SpellElement::FIRE;
  std::shared_ptr<engine::Sprite> sprite;

  // The engine's own name of the asset: the last part of its resource path, not `Name`.
  std::string assetName() const;

  // Every Spell asset still loaded, in the order the asset stores loaded them.
  static std::vector<std::shared_ptr<Spell>> loaded();

  void onLoaded(const engine::AssetStore&) override;
  static void reflect(engine::Fields<Spell>& f);
};
