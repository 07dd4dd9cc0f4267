// Resolving event names against reflected operations, and calling them guarded.
#include "engine/animation/animation_event_bindings.h"

#include "engine/animation/animator_controller.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"

#include <set>

namespace engine {
namespace {

// Turns the clip events of a controller into lists of ready calls on one object's components, so
// that firing needs no lookup by name. bind() walks states and events and fills calls_ under the
// same indices, bindEvent() gathers the calls of one event, and fire() plays them back by those
// indices. Arguments that refer to objects are resolved last, against a table collectNames() fills
// from the object's living descendants.
void collectNames(Object& parent, const std::string& prefix, IdTable& ids) {
  for (Transform* child : parent.transform().children()) {
    Object& o = child->object();
    if (!o.alive()) continue;
    const std::string path = prefix.empty() ? o.name : prefix + "/" + o.name;
    ids.objects.emplace(path, &o);  // the first of equal names wins, depth first
    // The bare name is entered too, so a nested "Hand/Sparks" is also found as "Sparks", unless an
    // earlier object took that name.
    ids.objects.emplace(o.name, &o);
    collectNames(o, path, ids);
  }
}

}  // namespace

void AnimationEventBindings::clear() {
  calls_.clear();
  bound_ = false;
}

void AnimationEventBindings::bindEvent(Object& object, const Json& arg, const std::string& op, LoadContext& ctx,
                                       std::vector<Call>& out) {
  for (const auto& component : object.components()) {
    if (!component->alive()) continue;
    const OpInfo* info = component->type().op(op);
    if (!info) continue;
    ctx.at.component = component->typeName();
    // An event without "arg" arrives here as JSON null, so an explicit null counts as missing too.
    if (info->arity == 1 && arg.is_null()) {
      ctx.error("operation '" + op + "' needs an \"arg\" in the clip event");
      continue;
    }
    // A component whose argument does not bind gets no call; the other components still get
    // theirs.
    if (auto call = info->bind(arg, ctx)) out.push_back({component, std::move(*call)});
  }
  ctx.at.component.clear();
}

void AnimationEventBindings::bind(Object& object, const AnimatorController& controller) {
  clear();
  LoadContext ctx;
  ctx.at.file = controller.label();
  ctx.at.object = object.name;
  World& world = object.world();
  ctx.assetLoader = [&world](const std::string& path, LoadContext&) { return world.assets().load(path); };
  std::set<std::string> reported;
  calls_.resize(controller.states.size());
  for (std::size_t s = 0; s < controller.states.size(); ++s) {
    const auto& state = controller.states[s];
    calls_[s].resize(state.events.size());
    for (std::size_t e = 0; e < state.events.size(); ++e) {
      const auto& event = state.events[e];
      ctx.at.field = "state '" + state.name + "' event '" + event.op + "'";
      const bool answered = std::any_of(object.components().begin(), object.components().end(),
                                        [&](const auto& c) { return c->alive() && c->type().op(event.op); });
      // The event keeps its empty call list, so later events stay at their own index.
      if (!answered) {
        if (reported.insert(event.op).second)
          log::contentWarning("ANIMATION: object '" + object.name + "', controller '" + controller.label() +
                              "': no component has the operation '" + event.op + "' that a clip event calls");
        continue;
      }
      static const Json none;
      bindEvent(object, event.arg ? *event.arg : none, event.op, ctx, calls_[s][e]);
    }
  }
  IdTable ids;
  ids.objects.emplace(".", &object);
  collectNames(object, "", ids);
  // Resolving waits until every event is bound, so one table built once serves all the deferred
  // references.
  ctx.resolveDeferred(ids);
  bound_ = true;
}

void AnimationEventBindings::fire(std::size_t state, std::size_t event) const {
  // Before bind() and after clear() the table is empty, so any index returns here.
  if (state >= calls_.size() || event >= calls_[state].size()) return;
  // A call may change the object's components, and with them these bindings: work on a copy.
  const auto calls = calls_[state][event];
  for (const auto& call : calls) {
    // The lock keeps the component in memory during its call, and a component that an earlier call
    // destroyed is skipped.
    auto target = call.target.lock();
    if (target && target->alive()) World::guarded(*target, [&] { call.op(target.get()); });
  }
}

}  // namespace engine
