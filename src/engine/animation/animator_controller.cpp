// Loading and checking controllers, and which clip events a stretch of play time passes.
#include "engine/animation/animator_controller.h"

#include "engine/core/log.h"
#include "engine/core/reflect_json.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A huge frame over a short looping clip would otherwise call its events thousands of
// times; only the last cycles of such a frame fire.
constexpr double kMaxCyclesPerFrame = 64.0;

// The finite check turns away NaN and infinity, which content could otherwise carry into the clip
// clock; zero is allowed.
bool validTime(float t) { return std::isfinite(t) && t >= 0.0f; }

}  // namespace

const std::array<std::string_view, 2>& enumNames(AnimatorParameterKind) {
  static constexpr std::array<std::string_view, 2> names = {"Trigger", "Bool"};
  return names;
}

// Reports every fault of the entry in one pass instead of stopping at the first; only a value that
// is no object ends it at once. The error location is pointed at each key in turn and put back
// before returning.
bool Codec<AnimationEvent>::load(const Json& j, AnimationEvent& v, LoadContext& c) {
  if (!codec::expect(j.is_object(), c, "{\"time\": seconds, \"op\": name}", j)) return false;
  const Location outer = c.at;
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "time" || it.key() == "op" || it.key() == "arg") continue;
    c.at.field = outer.field + "." + it.key();
    c.error("unknown key of an animation event");
    ok = false;
  }
  c.at.field = outer.field + ".time";
  if (!j.contains("time")) {
    c.error("an animation event needs a time in seconds");
    ok = false;
  } else {
    // The load stands left of && so that it runs, and reports its own errors, even after an
    // unknown key has made ok false.
    ok = Codec<float>::load(j["time"], v.time, c) && ok;
  }
  c.at.field = outer.field + ".op";
  if (!j.contains("op") || !j["op"].is_string() || j["op"].get<std::string>().empty()) {
    c.error("an animation event needs an operation name");
    ok = false;
  } else {
    v.op = j["op"].get<std::string>();
  }
  // A missing "arg" is stored as a JSON null, so the pointer is set after loading; save() leaves
  // such a null out again.
  v.arg = std::make_shared<const Json>(j.value("arg", Json()));
  c.at = outer;
  return ok;
}

Json Codec<AnimationEvent>::save(const AnimationEvent& v) {
  Json out = {{"time", v.time}, {"op", v.op}};
  if (v.arg && !v.arg->is_null()) out["arg"] = *v.arg;
  return out;
}

// Works on time since the state was entered, not on time within the clip. For a looping clip of
// length 1 with an event at 0.25, going from 0.5 to 2.5 tries 0.25, 1.25 and 2.25 and appends the
// event twice.
void AnimatorState::crossedEvents(double from, double to, bool atEntry, std::vector<std::size_t>& out) const {
  // Leaving out the start keeps an event on the border of two stretches from firing in both;
  // atEntry lets it in, or an event at time 0 would be missed.
  const auto passes = [&](double t) { return (atEntry ? t >= from : t > from) && t <= to; };
  if (!loop || length <= 0.0f) {
    for (std::size_t i = 0; i < events.size(); ++i)
      if (passes(events[i].time)) out.push_back(i);
    return;
  }
  const double cycle = length;
  const double last = std::floor(to / cycle);
  // At most the last 64 cycles are walked; events of older cycles in the same stretch are dropped.
  const double first = std::max(std::floor(from / cycle), last - (kMaxCyclesPerFrame - 1.0));
  // Cycles outside and events inside give the order of play, provided events are sorted by time,
  // as prepareStates() leaves them.
  for (double k = first; k <= last; k += 1.0)
    for (std::size_t i = 0; i < events.size(); ++i)
      if (passes(k * cycle + events[i].time)) out.push_back(i);
}

std::string AnimatorController::label() const { return path().empty() ? "(built in code)" : path(); }

void AnimatorController::report(const std::string& message) const {
  log::contentError("ANIMATION: " + label() + ": " + message);
}

// The first match wins, so of two states with one name only the earlier can be reached by name.
int AnimatorController::stateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::parameterIndex(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

void AnimatorController::prepareStates() {
  for (std::size_t i = 0; i < states.size(); ++i) {
    auto& s = states[i];
    // With "Idle" at 0 and 2, the lookup for index 2 returns 0, which reveals the duplicate. It is
    // only reported and stays in the list, so indices do not shift.
    if (stateIndex(s.name) != static_cast<int>(i)) report("two states are named '" + s.name + "'");
    if (!validTime(s.length)) {
      report("state '" + s.name + "': length must be 0 or more seconds; 0 is used");
      s.length = 0.0f;
    }
    if (!validTime(s.speed)) {
      report("state '" + s.name + "': speed must be 0 or more; 1 is used");
      s.speed = 1.0f;
    }
    // Comes after the length check, so a length just replaced by 0 also loses its loop;
    // crossedEvents() divides by the length of a looping clip.
    if (s.loop && s.length <= 0.0f) {
      report("state '" + s.name + "': a looping clip needs a length above 0; it plays once");
      s.loop = false;
    }
    // Needs the corrected length. An event exactly at the end is kept, and a clip of length 0
    // keeps only events at time 0.
    std::erase_if(s.events, [&](const AnimationEvent& e) {
      if (validTime(e.time) && e.time <= s.length) return false;
      report("state '" + s.name + "': event '" + e.op + "' at " + std::to_string(e.time) +
             " s lies outside the clip; it is left out");
      return true;
    });
    // A stable sort leaves events with equal times in the order they were written.
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
}

// Goes through all the names even after a fault, so one load reports everything wrong with the
// transition. A faulty one stays in the list with usable false.
void AnimatorController::prepareTransition(AnimatorTransition& t) {
  const std::string what = "transition '" + t.from + "' -> '" + t.to + "'";
  t.usable = true;
  t.fromIndex = t.from == "*" ? AnimatorTransition::kAnyState : stateIndex(t.from);
  // An unknown source also yields -1, the value of kAnyState, so the text is compared here and
  // usable must be checked before fromIndex is trusted.
  if (t.from != "*" && t.fromIndex < 0) {
    report(what + ": no state '" + t.from + "'");
    t.usable = false;
  }
  t.toIndex = stateIndex(t.to);
  if (t.toIndex < 0) {
    report(what + ": no state '" + t.to + "'");
    t.usable = false;
  }
  for (auto& c : t.conditions) {
    c.parameterIndex = parameterIndex(c.parameter);
    if (c.parameterIndex >= 0) continue;
    report(what + ": no parameter '" + c.parameter + "'");
    t.usable = false;
  }
  if (t.conditions.empty() && !t.hasExitTime) {
    report(what + ": needs a condition or an exit time");
    t.usable = false;
  }
}

// Starts over from the names each time, so it can run again after states, parameters or
// transitions were edited in code; until then the stored indices are stale.
void AnimatorController::prepare() {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameterIndex(parameters[i].name) != static_cast<int>(i))
      report("two parameters are named '" + parameters[i].name + "'");
  prepareStates();
  for (auto& t : transitions) prepareTransition(t);
  if (states.empty()) {
    report("has no states; its animators stay idle");
    defaultIndex_ = -1;
    return;
  }
  // The list is not empty at this point, so index 0 is valid both as the unnamed default and as
  // the fallback.
  defaultIndex_ = defaultState.empty() ? 0 : stateIndex(defaultState);
  if (defaultIndex_ < 0) {
    report("no default state '" + defaultState + "'; '" + states.front().name + "' is used");
    defaultIndex_ = 0;
  }
}

void AnimatorParameter::reflect(Fields<AnimatorParameter>& f) {
  f.field("name", &AnimatorParameter::name)
      .field("kind", &AnimatorParameter::kind)
      .field("value", &AnimatorParameter::value);
}

void AnimatorState::reflect(Fields<AnimatorState>& f) {
  f.field("name", &AnimatorState::name)
      .field("length", &AnimatorState::length)
      .field("loop", &AnimatorState::loop)
      .field("speed", &AnimatorState::speed)
      .field("events", &AnimatorState::events);
}

void TransitionCondition::reflect(Fields<TransitionCondition>& f) {
  f.field("parameter", &TransitionCondition::parameter).field("value", &TransitionCondition::value);
}

// The resolved indices and usable are not fields of the file, since prepare() derives them.
void AnimatorTransition::reflect(Fields<AnimatorTransition>& f) {
  f.field("from", &AnimatorTransition::from)
      .field("to", &AnimatorTransition::to)
      .field("conditions", &AnimatorTransition::conditions)
      .field("hasExitTime", &AnimatorTransition::hasExitTime)
      .field("exitTime", &AnimatorTransition::exitTime)
      .field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

void AnimatorController::reflect(Fields<AnimatorController>& f) {
  f.field("parameters", &AnimatorController::parameters)
      .field("states", &AnimatorController::states)
      .field("transitions", &AnimatorController::transitions)
      .field("defaultState", &AnimatorController::defaultState)
      .field("ikPass", &AnimatorController::ikPass);
}

}  // namespace engine
