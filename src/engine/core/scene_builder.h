// Builds scene objects from scene and prefab JSON:
//
//   {"id": "player", "name": "Player", "layer": 8, "active": true,
//    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "PlayerController", "id": "pc", "enabled": true, "fields": {...}}],
//    "children": [ ...objects... ]}
//
// or a prefab instance: {"prefab": "Prefabs/Troll", "id": "troll1", "name": ..., "position": ...,
//    "overrides": {"<component id or type inside the prefab>": {"field": value}}}.
// Ids inside an instance are reached from outside as "<instance id>/<inner id>". An override
// is laid over the prefab's fields before they load: a list or reference is replaced whole,
// a record only in the keys it names.
//
// One load nests objects at most 64 deep and creates at most 100000 of them; a prefab
// that contains itself is refused.
#pragma once

#include "engine/core/reflect.h"

#include <string>
#include <vector>

namespace engine {

class World;
class Object;
class Component;

class SceneBuilder {
 public:
  SceneBuilder(World& world, std::string file);

  // Builds one object tree (and its prefab instances); null when the entry is unusable.
  Object* build(const Json& entry, Object* parent);
  // Resolves references and warns about required ones left empty.
  void finish();
  int errors() const { return ctx_.errors; }

 private:
  // The overrides of the prefab instance being built, and the file they are written in.
  struct Overrides {
    const Json* values = nullptr;
    std::string file;
  };

  Object* buildObject(const Json& entry, Object* parent, const std::string& scope, const Overrides& overrides);
  Object* buildInstance(const Json& entry, Object* parent, const std::string& scope);
  void buildComponent(Object& object, const Json& entry, const std::string& scope, const Overrides& overrides);
  void loadComponentFields(const TypeInfo& type, Component& c, const Json& entry, const Json* override,
                           const std::string& overrideFile);
  bool withinLimits();
  bool applyObjectKeys(Object& object, const Json& entry);
  const Json* overrideFor(const Json* overrides, const std::string& id, const std::string& type) const;
  std::string scoped(const std::string& scope, const std::string& id) const;

  World& world_;
  LoadContext ctx_;
  IdTable ids_;
  std::vector<Component*> built_;
  std::vector<std::string> files_;  // the files being read, this load's own first
  int depth_ = 0;                   // ancestors of the object being built
  int created_ = 0;
  bool tooDeepReported_ = false;
  bool tooManyReported_ = false;
};

}  // namespace engine
