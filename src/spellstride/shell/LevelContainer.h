// The level catalogue that LoadingScene and LevelManager use: levels looked up by their
// Index, not by position.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/asset.h"
#include "spellstride/shell/LevelScene.h"

namespace engine {
class Component;
}

class LevelContainer : public engine::Asset {
 public:
  std::vector<LevelScene> LevelSceneList;

  // The editing tools' hook after a change: every entry's Index becomes its position.
  void OnValidate();
  // The first entry, in list order, whose Index is `index`; null when none is.
  const LevelScene* Find(std::int32_t index) const;
  // Nothing for an empty catalogue.
  std::optional<std::int32_t> GreatestIndex() const;

  // Loads the scene of `level` at once, or logs "User current level {0} is not on the
  // list!" for `caller` and stays. A missing catalogue holds no level.
  static void StartLevel(const LevelContainer* catalogue, const engine::Component& caller, std::int32_t level);

  static void reflect(engine::Fields<LevelContainer>& f);
};
