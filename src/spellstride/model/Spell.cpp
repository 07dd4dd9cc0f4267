// Spell assets and the list of those loaded, which the catalogue's authoring reload reads.
#include "spellstride/model/Spell.h"

#include "engine/core/reflect_json.h"
#include "engine/render/sprite.h"

namespace {

// Weak, so a spell whose asset store is gone drops out by itself.
std::vector<std::weak_ptr<Spell>>& loadedSpells() {
  static std::vector<std::weak_ptr<Spell>> spells;
  return spells;
}

}  // namespace

std::string Spell::assetName() const {
  const std::string& p = path();
  const auto slash = p.find_last_of('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::vector<std::shared_ptr<Spell>> Spell::loaded() {
  auto& spells = loadedSpells();
  std::erase_if(spells, [](const auto& s) { return s.expired(); });
  std::vector<std::shared_ptr<Spell>> out;
  for (const auto& s : spells)
    if (auto spell = s.lock()) out.push_back(std::move(spell));
  return out;
}

void Spell::onLoaded(const engine::AssetStore&) { loadedSpells().push_back(weak_from_this()); }

void Spell::reflect(engine::Fields<Spell>& f) {
  f.field("Name", &Spell::Name)
      .field("SpellType", &Spell::SpellType)
      .field("SpellElement", &Spell::SpellElement)
      .field("sprite", &Spell::sprite);
}
