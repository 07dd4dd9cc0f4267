/*
 * Reads a JSON value into one of two fields by its shape: a string fills the scene object, a
 * prefab object the template, and null neither.
 */
#include "spellstride/shell/SceneObjectOrTemplate.h"

#include "engine/core/reflect_json.h"

bool engine::Codec<SceneObjectOrTemplate>::load(const Json& j, SceneObjectOrTemplate& v, LoadContext& c) {
  // Cleared first so that a reload cannot leave both fields set.
  v = {};
  if (j.is_null()) return true;
  if (j.is_string()) return Codec<Ref<Object>>::load(j, v.sceneObject, c);
  if (!codec::expect(j.is_object() && j.size() == 1 && j.contains("prefab"), c,
                     "an object id, {\"prefab\": \"<template path>\"} or null", j))
    return false;
  return Codec<std::shared_ptr<Prefab>>::load(j["prefab"], v.objectTemplate, c);
}

engine::Json engine::Codec<SceneObjectOrTemplate>::save(const SceneObjectOrTemplate& v) {
  if (v.objectTemplate) return Json{{"prefab", assetPathJson(v.objectTemplate.get())}};
  return nullptr;  // ids belong to the file, not the live object
}
