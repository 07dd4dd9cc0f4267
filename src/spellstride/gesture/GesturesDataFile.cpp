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

}  // namespace

std::shared_ptr<GesturesDataFields> GesturesDataFile::Find(std::string_view path) {
  engine::World* world = engine::World::current();
  const std::string name(path);
  if (!world) {
    engine::log::error("GesturesData: no running world to load \"" + name + "\" from; the template lists stay empty");
    return nullptr;
  }
  // A missing or unreadable file has been reported by the asset store already.
  const std::shared_ptr<engine::Asset> any = world->assets().load("Resources/" + name);
  if (!any) return nullptr;
  auto data = std::dynamic_pointer_cast<GesturesData>(any);
  if (!data) {
    const std::string type = any->type() ? any->type()->name : "prefab";
    engine::log::error("GesturesData: Resources/" + name + " is a " + type +
                       ", not a GesturesData; the template lists stay empty");
    return nullptr;
  }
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
