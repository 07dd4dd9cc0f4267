// Lookup by Index, and the renumbering that keeps Index equal to the position.
#include "spellstride/shell/LevelContainer.h"

#include "engine/core/reflect_json.h"

#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "spellstride/core/Logger.h"

// Overwrites whatever Index values were there, so after it runs they are unique and without gaps:
// three entries get 0, 1 and 2.
void LevelContainer::OnValidate() {
  for (std::size_t i = 0; i < LevelSceneList.size(); ++i) LevelSceneList[i].Index = static_cast<std::int32_t>(i);
}

// The result points into LevelSceneList, so it must not be kept across a change to the list.
const LevelScene* LevelContainer::Find(std::int32_t index) const {
  const auto found = std::find_if(LevelSceneList.begin(), LevelSceneList.end(),
                                  [index](const LevelScene& level) { return level.Index == index; });
  return found == LevelSceneList.end() ? nullptr : &*found;
}

// Compares Index values instead of taking the size less one, since the two differ until OnValidate
// has renumbered the list: indices 0, 1 and 5 give 5, not 2.
std::optional<std::int32_t> LevelContainer::GreatestIndex() const {
  if (LevelSceneList.empty()) return std::nullopt;
  return std::max_element(LevelSceneList.begin(), LevelSceneList.end(),
                          [](const LevelScene& a, const LevelScene& b) { return a.Index < b.Index; })
      ->Index;
}

// Static, so that a caller whose catalogue is unset can still call it: null takes the same path as
// a level that is not listed. `caller` supplies both the world to load into and the source of the
// log entry.
void LevelContainer::StartLevel(const LevelContainer* catalogue, const engine::Component& caller, std::int32_t level) {
  const LevelScene* entry = catalogue ? catalogue->Find(level) : nullptr;
  if (!entry) {
    Logger::LogError(caller, "User current level " + std::to_string(level) + " is not on the list!");
    return;
  }
  caller.world().loadScene(entry->SceneReference.ScenePath());
}

void LevelContainer::reflect(engine::Fields<LevelContainer>& f) {
  f.field("LevelSceneList", &LevelContainer::LevelSceneList);
}
