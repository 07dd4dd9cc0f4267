// The engine's side of the template store: look-up through the asset store, save back.
#include "spellstride/gesture/GesturesDataFile.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "spellstride/gesture/GestureTemplates.h"
#include "spellstride/gesture/GesturesData.h"

#include <string>
#include <utility>

namespace {

// What the last look-up found. Weak, so the file is never written for an asset nobody holds
// any more.
struct LastLookup {
  std::weak_ptr<GesturesData> handedOut;  // the asset whose lists Save fills
  std::weak_ptr<engine::Asset> refused;   // said once when found, and again on quitting
  std::string refusal;                    // "Resources/GesturesData is damaged", say
};

// The world's own, as its asset store is.
LastLookup& last(engine::World& world) { return world.state<LastLookup>(); }

// Why the store must not take the asset it found, or empty when it may.
std::string Refusal(const engine::Asset& any, const GesturesData* data) {
  if (!data) return "is a " + (any.type() ? any.type()->name : std::string("prefab")) + ", not a GesturesData";
  // Its lists hold only part of the file, and the file's faults are logged already.
  if (!data->loadedWhole()) return "is damaged";
  const std::string outOfStep = ListsOutOfStep(*data);
  return outOfStep.empty() ? std::string() : "is damaged: " + outOfStep;
}

}  // namespace

std::shared_ptr<GesturesDataFields> GesturesDataFile::Find(std::string_view path) {
  engine::World* world = engine::World::current();
  const std::string file = "Resources/" + std::string(path);
  if (!world) {
    engine::log::error("GesturesData: no running world to load \"" + std::string(path) +
                       "\" from; the template lists stay empty");
    return nullptr;
  }
  // What was found before is not what is at this path now: never write it.
  const std::shared_ptr<engine::Asset> refusedBefore = std::exchange(last(*world), {}).refused.lock();
  // A missing or unreadable file has been reported by the asset store already.
  const std::shared_ptr<engine::Asset> any = world->assets().load(file);
  if (!any) return nullptr;
  auto data = std::dynamic_pointer_cast<GesturesData>(any);
  if (const std::string refused = Refusal(*any, data.get()); !refused.empty()) {
    last(*world) = {{}, any, file + " " + refused};
    // Save looks the asset up again and the asset store keeps it: the reason is said once.
    if (refusedBefore != any)
      engine::log::error("GesturesData: " + last(*world).refusal + "; the template lists stay empty");
    return nullptr;
  }
  SkipTemplatesWithoutPoints(data->RawTemplates, &data->ProceedTemplates, "GesturesData: " + file, "RawTemplates");
  last(*world) = {data, {}, {}};
  return data;
}

bool GesturesDataFile::Write() {
  engine::World* world = engine::World::current();
  if (!world) return false;
  const LastLookup& found = last(*world);
  const std::shared_ptr<GesturesData> data = found.handedOut.lock();
  if (!data && found.refused.lock())
    engine::log::error("GesturesData: the templates are not saved, as " + found.refusal +
                       "; the file is left as it is");
  return data && world->assets().save(*data);
}

void GesturesDataFile::Install() { GestureTemplates::SetDataLookup(&GesturesDataFile::Find); }
