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
  static bool load(const Json& j, SceneObjectOrTemplate& v, LoadContext& c) {
    v = {};
    if (j.is_null()) return true;
    if (j.is_string()) return Codec<Ref<Object>>::load(j, v.sceneObject, c);
    if (!codec::expect(j.is_object() && j.size() == 1 && j.contains("prefab"), c,
                       "an object id, {\"prefab\": \"<template path>\"} or null", j))
      return false;
    return Codec<std::shared_ptr<Prefab>>::load(j["prefab"], v.objectTemplate, c);
  }
  static Json save(const SceneObjectOrTemplate& v) {
    if (v.objectTemplate) return Json{{"prefab", assetPathJson(v.objectTemplate.get())}};
    return nullptr;  // ids belong to the file, not the live object
  }
};
