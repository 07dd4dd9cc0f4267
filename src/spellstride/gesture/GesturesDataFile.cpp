// The engine's side of the template store: look-up through the asset store, save back.
#include "spellstride/gesture/GesturesDataFile.h"

#include "platform/log.h"
#include "platform/world.h"
#include "spellstride/gesture/GestureTemplates.h"
#include "spellstride/gesture/GesturesData.h"

#include <string>

namespace {

// The asset last handed to a store: the one whose lists Save fills. Weak, so the file is
// never written for an asset nobody holds any more.
std::weak_ptr<GesturesData>& handedOut() {
  static std::weak_ptr<GesturesData> asset;
  return asset;
}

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
  // Whatever was handed out before is not the asset at this path now: never write it.
  handedOut().reset();
  engine::World* world = engine::World::current();
  const std::string file = "Resources/" + std::string(path);
  if (!world) {
    engine::log::error("GesturesData: no running world to load \"" + std::string(path) +
                       "\" from; the template lists stay empty");
    return nullptr;
  }
  // A missing or unreadable file has been reported by the asset store already.
  const std::shared_ptr<engine::Asset> any = world->assets().load(file);
  if (!any) return nullptr;
  auto data = std::dynamic_pointer_cast<GesturesData>(any);
  const std::string refused = Refusal(*any, data.get());
  if (!refused.empty()) {
    engine::log::error("GesturesData: " + file + " " + refused +
                       "; the template lists stay empty and nothing is saved over the file");
    return nullptr;
  }
  SkipTemplatesWithoutPoints(data->RawTemplates, &data->ProceedTemplates, "GesturesData: " + file, "RawTemplates");
  handedOut() = data;
  return data;
}

bool GesturesDataFile::Write() {
  const std::shared_ptr<GesturesData> data = handedOut().lock();
  engine::World* world = engine::World::current();
  if (!data || !world) return false;
  return world->assets().save(*data);
}

void GesturesDataFile::Install() { GestureTemplates::SetDataLookup(&GesturesDataFile::Find); }
