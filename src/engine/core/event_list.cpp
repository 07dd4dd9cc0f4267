// Binding and invoking editor-bound events; names are resolved when the file loads.
#include "engine/core/event_list.h"

#include "engine/core/object.h"
#include "engine/core/reflect_json.h"

namespace engine {

// Calls from data run first, in file order, then the listeners added from code.
void EventList::invoke() const {
  // A call may destroy its own target or change this list's owner: work on a copy.
  const auto calls = calls_;
  const auto listeners = listeners_;
  for (const auto& call : calls) {
    if (call.objectOp) {
      // The lock holds the target in memory until its call returns, even if the call destroys it.
      // The alive check skips a target that an earlier call in the same run destroyed.
      auto o = call.object.lock();
      if (o && o->alive()) call.objectOp(*o);
      continue;
    }
    auto target = call.component.lock();
    if (target && target->alive()) call.op(target.get());
  }
  for (const auto& listener : listeners) listener();
}

namespace {

// Returns whether the operation was dealt with, not whether it was bound: an unusable argument
// also gives true, so that bindCall stops there and does not go on to look for a component with
// "SetActive".
bool bindObjectCall(const std::string& op, const Json& arg, Object& target, EventList& list, LoadContext& c) {
  if (op != "SetActive") return false;
  bool active = true;
  if (!Codec<bool>::load(arg, active, c)) return true;
  list.addCall({{}, target.weak_from_this(), {}, [active](Object& o) { o.setActive(active); }});
  return true;
}

// The first living component that fits wins: if the second and third both have the operation, the
// second is taken. The type name must match exactly; a base type's name does not count.
Component* pickTarget(Object& object, const std::string& type, const std::string& op) {
  for (const auto& comp : object.components()) {
    if (!comp->alive()) continue;
    if (!type.empty() && comp->typeName() != type) continue;
    if (comp->type().op(op)) return comp.get();
  }
  return nullptr;
}

// Runs as a deferred step, since it needs the ids of objects that may come later in the file.
// Component ids are tried before object ids.
void bindCall(const Json& entry, EventList& list, LoadContext& c) {
  const std::string id = c.localId(entry["target"].get<std::string>());
  const std::string op = entry["op"].get<std::string>();
  const std::string type = entry.value("type", std::string());
  // A missing "arg" and an explicit null both end up as null here.
  const Json arg = entry.value("arg", Json());
  Component* target = nullptr;
  if (auto it = c.ids->components.find(id); it != c.ids->components.end()) {
    target = it->second;
  } else if (auto ot = c.ids->objects.find(id); ot != c.ids->objects.end()) {
    // Naming a "type" turns the object's own "SetActive" off; the operation is then sought only
    // among components of that type.
    if (type.empty() && bindObjectCall(op, arg, *ot->second, list, c)) return;
    target = pickTarget(*ot->second, type, op);
    if (!target) {
      c.error("object '" + id + "' has no component with operation '" + op + "'");
      return;
    }
  } else {
    c.error("no object or component with id '" + id + "'");
    return;
  }
  // pickTarget has already checked the operation, but a component found directly by its id has not
  // been checked yet.
  const OpInfo* info = target->type().op(op);
  if (!info) {
    c.error(target->typeName() + " has no operation '" + op + "'");
    return;
  }
  if (info->arity == 1 && arg.is_null()) {
    c.error("operation '" + op + "' needs an \"arg\"");
    return;
  }
  // The argument is bound once, at load, so invoke needs no JSON. If binding fails, the call is
  // left out of the list.
  auto bound = info->bind(arg, c);
  if (!bound) return;
  list.addCall({target->weak_from_this(), {}, std::move(*bound), {}});
}

bool hasText(const Json& entry, const char* key) { return entry.contains(key) && entry[key].is_string(); }

// Checked here, so that binding the call later reads the keys without a type error escaping the load.
bool wellFormed(const Json& entry) {
  return entry.is_object() && hasText(entry, "target") && hasText(entry, "op") &&
         (!entry.contains("type") || entry["type"].is_string());
}

}  // namespace

bool Codec<EventList>::load(const Json& j, EventList& v, LoadContext& c) {
  if (!codec::expect(j.is_array(), c, "a list of calls", j)) return false;
  bool ok = true;
  // A malformed entry is reported and skipped while the others are still bound: with three entries
  // and a bad second one, two are deferred and the result is false.
  for (const auto& entry : j) {
    if (!wellFormed(entry)) {
      codec::expect(false, c, "{\"target\": id, \"op\": name} with an optional \"type\" name and \"arg\"", entry);
      ok = false;
      continue;
    }
    // The entry is captured by value, but the list by reference, so v must stay at the same
    // address until the deferred steps have run.
    c.defer([&v, entry](LoadContext& cc) { bindCall(entry, v, cc); });
  }
  return ok;
}

Json Codec<EventList>::save(const EventList&) { return Json::array(); }

}  // namespace engine
