// Scene and prefab JSON to live objects.
#include "engine/core/scene_builder.h"

#include "engine/core/asset_store.h"
#include "engine/core/reflect_json.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

#include <algorithm>

namespace engine {
namespace {

// Prefab instances inside prefab instances, each from another file (one that contains itself
// is refused at once).
constexpr std::size_t kMaxPrefabDepth = 16;
// Objects: far beyond any level of ours (the largest builds about 150 objects, 5 deep), near
// enough that a crafted file ends in an error rather than exhausting the stack or the memory.
constexpr int kMaxObjectDepth = 64;
constexpr int kMaxObjectsPerLoad = 100000;

bool knownObjectKey(const std::string& key) {
  static const char* keys[] = {"id",    "name",       "layer",    "active", "position", "rotation",
                               "scale", "components", "children", "prefab", "overrides"};
  for (const char* k : keys)
    if (key == k) return true;
  return false;
}

// A key that holds text, or `fallback` when it is missing or not a string: one bad value is
// reported where it is read and must not throw out of the whole load.
std::string textOr(const Json& entry, const char* key, std::string fallback) {
  const auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::move(fallback);
}

std::string idOf(const Json& entry, LoadContext& ctx) {
  if (entry.contains("id") && !entry["id"].is_string()) ctx.error("id must be a string");
  return textOr(entry, "id", "");
}

// The prefab's value with the override's laid over it: a record keeps the keys the override
// leaves out, anything else (a list, a reference, null) is replaced whole.
Json overlaid(const Json& base, const Json& over) {
  if (!base.is_object() || !over.is_object()) return over;
  Json out = base;
  for (auto it = over.begin(); it != over.end(); ++it)
    out[it.key()] = out.contains(it.key()) ? overlaid(out[it.key()], it.value()) : it.value();
  return out;
}

}  // namespace

SceneBuilder::SceneBuilder(World& world, std::string file) : world_(world), files_{file} {
  ctx_.at.file = std::move(file);
  ctx_.assetLoader = [&world](const std::string& path, LoadContext&) { return world.assets().load(path); };
}

std::string SceneBuilder::scoped(const std::string& scope, const std::string& id) const {
  return scope.empty() ? id : scope + "/" + id;
}

Object* SceneBuilder::build(const Json& entry, Object* parent) { return buildObject(entry, parent, "", {}); }

bool SceneBuilder::withinLimits() {
  // Each limit is reported once: a crafted file would repeat it for every object left out.
  if (depth_ >= kMaxObjectDepth) {
    if (!tooDeepReported_)
      ctx_.error("objects nest more than " + std::to_string(kMaxObjectDepth) + " deep; the deeper ones are left out");
    tooDeepReported_ = true;
    return false;
  }
  if (created_ >= kMaxObjectsPerLoad) {
    if (!tooManyReported_)
      ctx_.error("loading " + files_.front() + " creates more than " + std::to_string(kMaxObjectsPerLoad) +
                 " objects; the rest are left out");
    tooManyReported_ = true;
    return false;
  }
  return true;
}

bool SceneBuilder::applyObjectKeys(Object& object, const Json& entry) {
  bool ok = true;
  const auto read = [&](const char* key, auto& target) {
    if (!entry.contains(key)) return;
    ctx_.at.field = key;
    ok = Codec<std::decay_t<decltype(target)>>::load(entry[key], target, ctx_) && ok;
  };
  read("name", object.name);
  read("layer", object.layer);
  if (object.layer < 0 || object.layer > 31) {
    ctx_.error("layer must be 0 to 31");
    object.layer = 0;
  }
  // Read over a copy, so a value read only in part leaves what a direct read would.
  glm::vec3 position = object.transform().localPosition();
  read("position", position);
  object.transform().setLocalPosition(position);
  glm::vec3 euler{0.0f};
  if (entry.contains("rotation")) {
    read("rotation", euler);
    object.transform().setLocalRotation(quatFromEuler(euler));
  }
  glm::vec3 scale = object.transform().localScale();
  read("scale", scale);
  object.transform().setLocalScale(scale);
  bool active = object.activeSelf();
  read("active", active);
  // Creation hooks wait for the batch's end, so setting the flag now runs none.
  object.setActive(active);
  ctx_.at.field.clear();
  return ok;
}

Object* SceneBuilder::buildObject(const Json& entry, Object* parent, const std::string& scope,
                                  const Overrides& overrides) {
  if (!entry.is_object()) {
    ctx_.error("an object entry must be a JSON object");
    return nullptr;
  }
  if (entry.contains("prefab")) return buildInstance(entry, parent, scope);
  if (!withinLimits()) return nullptr;

  Object& object = world_.createObject(textOr(entry, "name", "Object"), parent);
  ++created_;
  const Location outer = ctx_.at;
  ctx_.at.object = object.name;
  for (auto it = entry.begin(); it != entry.end(); ++it)
    if (!knownObjectKey(it.key())) {
      ctx_.at.field = it.key();
      ctx_.error("unknown object key");
    }
  ctx_.at.field.clear();
  applyObjectKeys(object, entry);
  if (entry.contains("id")) {
    if (entry["id"].is_string())
      ids_.objects[scoped(scope, entry["id"].get<std::string>())] = &object;
    else
      ctx_.error("id must be a string");
  }
  if (entry.contains("components")) {
    if (entry["components"].is_array())
      for (const auto& c : entry["components"]) buildComponent(object, c, scope, overrides);
    else
      ctx_.error("\"components\" must be a list");
  }
  if (entry.contains("children")) {
    if (entry["children"].is_array()) {
      ++depth_;
      for (const auto& child : entry["children"]) buildObject(child, &object, scope, overrides);
      --depth_;
    } else
      ctx_.error("\"children\" must be a list");
  }
  ctx_.at = outer;
  return &object;
}

Object* SceneBuilder::buildInstance(const Json& entry, Object* parent, const std::string& scope) {
  if (!entry["prefab"].is_string()) {
    ctx_.error("\"prefab\" must be a resource path");
    return nullptr;
  }
  const std::string path = entry["prefab"].get<std::string>();
  if (std::find(files_.begin(), files_.end(), path) != files_.end()) {
    ctx_.error("prefab '" + path + "' contains itself");
    return nullptr;
  }
  if (files_.size() > kMaxPrefabDepth) {
    ctx_.error("prefab '" + path + "' nests more than " + std::to_string(kMaxPrefabDepth) + " prefabs deep");
    return nullptr;
  }
  auto prefab = world_.assets().prefab(path);
  if (!prefab) {
    ctx_.error("prefab '" + path + "' could not be loaded");
    return nullptr;
  }
  const std::string id = idOf(entry, ctx_);
  const std::string innerScope = id.empty() ? scoped(scope, "~" + path) : scoped(scope, id);
  Overrides overrides{entry.contains("overrides") ? &entry["overrides"] : nullptr, ctx_.at.file};
  if (overrides.values && !overrides.values->is_object()) {
    ctx_.error("\"overrides\" must be an object");
    overrides.values = nullptr;
  }
  const Location outer = ctx_.at;
  ctx_.at.file = path;
  files_.push_back(path);
  Object* root = buildObject(*prefab->object, parent, innerScope, overrides);
  files_.pop_back();
  ctx_.at = outer;
  if (!root) return nullptr;
  ctx_.at.object = root->name;
  applyObjectKeys(*root, entry);
  ctx_.at = outer;
  if (!id.empty()) ids_.objects[scoped(scope, id)] = root;
  return root;
}

const Json* SceneBuilder::overrideFor(const Json* overrides, const std::string& id, const std::string& type) const {
  if (!overrides) return nullptr;
  if (!id.empty() && overrides->contains(id)) return &(*overrides)[id];
  if (overrides->contains(type)) return &(*overrides)[type];
  return nullptr;
}

void SceneBuilder::buildComponent(Object& object, const Json& entry, const std::string& scope,
                                  const Overrides& overrides) {
  const Location outer = ctx_.at;
  if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
    ctx_.error("a component entry needs a \"type\" string");
    return;
  }
  const std::string typeName = entry["type"].get<std::string>();
  ctx_.at.component = typeName;
  ctx_.at.scope = scope;
  const auto* type = types().findComponent(typeName);
  if (!type) {
    ctx_.error("unknown component type");
    ctx_.at = outer;
    return;
  }
  auto component = type->create();
  Component& c = *component;
  object.attach(std::move(component), *type->info, type->frameHooks);
  const std::string id = idOf(entry, ctx_);
  if (!id.empty()) ids_.components[scoped(scope, id)] = &c;
  if (entry.contains("enabled")) {
    bool enabled = true;
    ctx_.at.field = "enabled";
    if (Codec<bool>::load(entry["enabled"], enabled, ctx_)) c.setEnabled(enabled);
    ctx_.at.field.clear();
  }
  loadComponentFields(*type->info, c, entry, overrideFor(overrides.values, id, typeName), overrides.file);
  built_.push_back(&c);
  ctx_.at = outer;
}

// Each field loads once, from the prefab's value with the override laid over it: loading the
// prefab's and then the override's left the first load's reference fix-ups behind, writing
// into a list the second load had reallocated, or setting a reference the override cleared.
void SceneBuilder::loadComponentFields(const TypeInfo& type, Component& c, const Json& entry, const Json* override,
                                       const std::string& overrideFile) {
  if (!override) {
    if (entry.contains("fields")) loadFields(type, &c, entry["fields"], ctx_);
    return;
  }
  Json own = entry.value("fields", Json::object());
  Json overridden = *override;
  if (own.is_object() && override->is_object()) {
    for (auto it = override->begin(); it != override->end(); ++it) {
      if (own.contains(it.key())) overridden[it.key()] = overlaid(own[it.key()], it.value());
      own.erase(it.key());
    }
  }
  // Otherwise one of the two is not an object: loadFields reports it and loads nothing from it.
  loadFields(type, &c, own, ctx_);
  const std::string file = ctx_.at.file;
  ctx_.at.file = overrideFile;  // a bad value in an override is the instance's file to fix
  loadFields(type, &c, overridden, ctx_);
  ctx_.at.file = file;
}

void SceneBuilder::finish() {
  ctx_.resolveDeferred(ids_);
  for (Component* c : built_) {
    ctx_.at.object = c->object().name;
    ctx_.at.component = c->typeName();
    warnUnsetRequired(c->type(), c, ctx_);
  }
}

}  // namespace engine
