// A field that names either an object of the scene (its id) or an object template
// ({"prefab": "Prefabs/WinPanel"}), as the game room's panels may be either.
#pragma once

#include <memory>

#include "engine/core/asset_store.h"
#include "engine/core/object.h"

struct SceneObjectOrTemplate {
  engine::Ref<engine::Object> sceneObject;
  std::shared_ptr<engine::Prefab> objectTemplate;
};

template <>
struct engine::Codec<SceneObjectOrTemplate> {
  static bool load(const Json& j, SceneObjectOrTemplate& v, LoadContext& c);
  static Json save(const SceneObjectOrTemplate& v);
};
