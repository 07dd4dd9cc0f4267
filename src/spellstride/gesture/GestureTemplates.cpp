// The template store and its single instance in each world.
#include "spellstride/gesture/GestureTemplates.h"

#include "engine/core/world.h"

#include <stdexcept>
#include <string>

namespace {

// Each world gets one store, filled on first use through a look-up shared by the process. Load
// copies both lists out of the asset and Save copies them back, so edits in between change the
// store alone. The look-up must be installed before a world's first Get, which copies it into the
// new store.
GestureTemplates::DataLookup& InstalledLookup() {
  static GestureTemplates::DataLookup lookup;
  return lookup;
}

// The look-up is the engine's wiring, made once for the process; the store is the world's.
struct WorldTemplates {
  std::unique_ptr<GestureTemplates> instance;
};

}  // namespace

GestureTemplates& GestureTemplates::Get() {
  std::unique_ptr<GestureTemplates>& instance = engine::World::currentState<WorldTemplates>().instance;
  if (!instance) {
    // Stored before loading, as every later Get expects the same object.
    instance = std::make_unique<GestureTemplates>(InstalledLookup());
    instance->Load();
  }
  return *instance;
}

void GestureTemplates::SetDataLookup(DataLookup lookup) { InstalledLookup() = std::move(lookup); }

void GestureTemplates::FindData() {
  // A found asset is kept for good; after a miss, the next Save looks again.
  if (!gesturesData && _lookup) gesturesData = _lookup(gesturesDataFilePath);
}

void GestureTemplates::Load() {
  FindData();
  if (!gesturesData) return;
  RawTemplates = gesturesData->RawTemplates;
  ProceedTemplates = gesturesData->ProceedTemplates;
}

void GestureTemplates::RemoveAtIndex(std::int32_t indexToRemove) {
  const auto index = static_cast<std::size_t>(indexToRemove);
  // Both sizes are checked before either erase, so a throw leaves both lists untouched: with 5
  // processed and 4 raw entries, index 4 throws.
  if (indexToRemove < 0 || index >= ProceedTemplates.size() || index >= RawTemplates.size())
    throw std::out_of_range("GestureTemplates.RemoveAtIndex: index " + std::to_string(indexToRemove) +
                            " is outside the " + std::to_string(RawTemplates.size()) + " templates");
  ProceedTemplates.erase(ProceedTemplates.begin() + indexToRemove);
  RawTemplates.erase(RawTemplates.begin() + indexToRemove);
}

// The copies share their point arrays with the store and outlive a later RemoveAtIndex.
std::vector<GestureTemplate> GestureTemplates::GetRawTemplatesByName(std::string_view name) const {
  std::vector<GestureTemplate> found;
  for (const GestureTemplate& t : RawTemplates)
    if (t.Name == name) found.push_back(t);
  return found;
}

void GestureTemplates::Save() {
  FindData();
  if (!gesturesData) return;
  // Fills the very object the look-up handed out, which GesturesDataFile::Write then saves, so
  // Save must run before it.
  gesturesData->RawTemplates = RawTemplates;
  gesturesData->ProceedTemplates = ProceedTemplates;
}
