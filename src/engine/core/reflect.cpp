// Field tables: loading and saving reflected fields, and resolving ids.
#include "engine/core/reflect.h"

#include "engine/core/asset.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

// Fills reflected fields from JSON and writes them back through the tables in TypeInfo, and turns
// ids into objects and components. The context's current location prefixes each message, so the
// functions that move it put it back before they return. References by id can wait in the pending
// list until resolveDeferred brings the id table. Failures are logged, counted and returned as
// false or null.
std::string Location::describe() const {
  std::string out = file;
  if (!object.empty()) out += ": object '" + object + "'";
  if (!component.empty()) out += (object.empty() ? ": " : ", ") + std::string("component '") + component + "'";
  if (!field.empty()) out += ", field '" + field + "'";
  return out;
}

void LoadContext::error(std::string_view message) {
  ++errors;
  log::contentError("LOAD: " + at.describe() + ": " + std::string(message));
}

void LoadContext::warning(std::string_view message) {
  log::contentWarning("LOAD: " + at.describe() + ": " + std::string(message));
}

// With a table at hand the fixup runs at once. Otherwise it is stored with a copy of the current
// location, so that a later message still names the field it came from.
void LoadContext::defer(Fixup fixup) {
  if (ids) {
    fixup(*this);
    return;
  }
  pending_.emplace_back(at, std::move(fixup));
}

void LoadContext::resolveDeferred(const IdTable& table) {
  const Location outer = at;
  ids = &table;
  // The list is moved out before the loop, and ids is already set, so a fixup that defers again
  // runs at once and does not grow the list being walked.
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& [where, fixup] : pending) {
    at = where;
    fixup(*this);
  }
  // The table belongs to the caller; from here on defer queues again.
  ids = nullptr;
  at = outer;
}

std::shared_ptr<Asset> LoadContext::loadAsset(const std::string& path) {
  if (!assetLoader) {
    error("asset '" + path + "' cannot be loaded here");
    return nullptr;
  }
  auto asset = assetLoader(path, *this);
  if (!asset) error("asset '" + path + "' could not be loaded");
  return asset;
}

// An id inside a scope hides the same id outside it: with scope "a", "b" becomes "a/b" if the
// table has that, and otherwise stays "b". Without a table the id comes back as given.
std::string LoadContext::localId(const std::string& id) const {
  if (!ids || at.scope.empty()) return id;
  const std::string scoped = at.scope + "/" + id;
  return ids->objects.count(scoped) || ids->components.count(scoped) ? scoped : id;
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view n) const {
  for (const auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

std::string demangle(const char* mangled) {
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = status == 0 && plain ? plain : mangled;
  std::free(plain);
  // Type names in messages are the plain class name, without namespaces.
  const auto lt = out.find('<');
  // The search for "::" starts at the first "<", so template arguments keep their namespaces:
  // "engine::Foo<engine::Bar>" has "<" at 11, finds "::" at 6 and gives "Foo<engine::Bar>".
  const auto colon = out.rfind("::", lt == std::string::npos ? std::string::npos : lt);
  return colon == std::string::npos ? out : out.substr(colon + 2);
}

bool loadFields(const TypeInfo& type, void* obj, const Json& fields, LoadContext& ctx) {
  const Location outer = ctx.at;
  if (!fields.is_object()) {
    ctx.error("fields must be an object");
    return false;
  }
  bool ok = true;
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    // Nested objects build a dotted path: key "y" inside field "pos" is reported as "pos.y".
    ctx.at.field = outer.field.empty() ? it.key() : outer.field + "." + it.key();
    const FieldInfo* f = type.field(it.key());
    if (!f) {
      ctx.error("unknown field for type " + type.name);
      ok = false;
      continue;
    }
    // The load stands left of && so that it still runs after an earlier failure; one pass then
    // reports all bad fields, and the good ones are set even when the result is false.
    ok = f->load(obj, it.value(), ctx) && ok;
  }
  ctx.at = outer;
  return ok;
}

Json saveFields(const TypeInfo& type, const void* obj) {
  Json out = Json::object();
  for (const auto& f : type.fields) out[f.name] = f.save(obj);
  return out;
}

void warnUnsetRequired(const TypeInfo& type, const void* obj, LoadContext& ctx) {
  const Location outer = ctx.at;
  for (const auto& f : type.fields) {
    if (!f.required || !f.unset || !f.unset(obj)) continue;
    ctx.at.field = f.name;
    ctx.warning("required reference is not set");
  }
  ctx.at = outer;
}

namespace codec {
bool expect(bool ok, LoadContext& c, const char* what, const Json& j) {
  if (!ok) {
    c.error(std::string("expected ") + what + ", got " + quoteJson(j));
  }
  return ok;
}
}  // namespace codec

// The id of a component also serves and gives the object that owns it. Objects are looked up
// first, so they win if both tables hold the id.
Object* resolveObjectId(const std::string& given, LoadContext& c) {
  const std::string id = c.localId(given);
  if (c.ids) {
    if (auto it = c.ids->objects.find(id); it != c.ids->objects.end()) return it->second;
    if (auto it = c.ids->components.find(id); it != c.ids->components.end()) return &it->second->object();
  }
  c.error("no object or component with id '" + id + "'");
  return nullptr;
}

// Here components are looked up first. A component id must pass fits, and a misfit is an error
// even if an object has the same id; for an object id, pick chooses among its components and its
// answer is taken as it is.
Component* resolveComponentId(const std::string& given, LoadContext& c, const std::function<Component*(Object&)>& pick,
                              const std::function<bool(Component&)>& fits) {
  const std::string id = c.localId(given);
  if (c.ids) {
    if (auto it = c.ids->components.find(id); it != c.ids->components.end()) {
      if (fits(*it->second)) return it->second;
      c.error("component '" + id + "' is a " + it->second->typeName() + ", not the type this field needs");
      return nullptr;
    }
    if (auto it = c.ids->objects.find(id); it != c.ids->objects.end()) {
      if (Component* found = pick(*it->second)) return found;
      c.error("object '" + id + "' has no component of the type this field needs");
      return nullptr;
    }
  }
  c.error("no object or component with id '" + id + "'");
  return nullptr;
}

// The object must already be owned by a shared_ptr, or shared_from_this throws std::bad_weak_ptr.
std::shared_ptr<Object> sharedOf(Object& o) { return o.shared_from_this(); }
std::shared_ptr<Component> sharedOf(Component& c) { return c.shared_from_this(); }

Component* firstComponentWhere(Object& o, const std::function<bool(Component&)>& fits) {
  for (const auto& c : o.components())
    if (c->alive() && fits(*c)) return c.get();
  return nullptr;
}

Json assetPathJson(const Asset* asset) { return asset ? Json(asset->path()) : Json(nullptr); }

}  // namespace engine
