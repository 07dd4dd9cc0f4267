// Parameters, transitions, clip time and events of one animator.
#include "engine/animation/animator.h"

#include "engine/animation/animator_service.h"
#include "engine/core/log.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"

#include <algorithm>

namespace engine {
namespace {

// Runs an animator controller as a state machine with a clock. sync adopts the assigned
// controller, the setters store parameter values through parameter(), and updateStates takes a
// transition and then lets advance move the time and fire events. values_ runs parallel to the
// parameters of playing_, and state_ indexes its states, so these must change together. The
// animator is registered with AnimatorService only between onEnable and onDisable.
const char* kindName(AnimatorParameterKind kind) { return kind == AnimatorParameterKind::Trigger ? "trigger" : "bool"; }

}  // namespace

void Animator::onEnable() { world().service<AnimatorService>().add(*this); }

void Animator::onDisable() { world().service<AnimatorService>().remove(*this); }

// Sets the flag before sync, because sync leaves the events unbound until the animator has
// started.
void Animator::onStart() {
  started_ = true;
  sync();
}

// Compares pointers, so assigning the same controller again keeps the state and parameters. A new
// one takes effect at the next parameter call or update, not at the assignment.
void Animator::sync() {
  if (controller != playing_) {
    playing_ = controller;
    events_.clear();
    values_.clear();
    state_ = -1;
    if (playing_) {
      // Triggers start unset whatever value the controller lists for them; only bools take their
      // default.
      for (const auto& p : playing_->parameters) values_.push_back(p.kind == AnimatorParameterKind::Bool && p.value);
      enterState(playing_->defaultStateIndex());
    }
  }
  // Names resolve once the object's components all exist, which start guarantees.
  if (playing_ && started_ && !events_.bound()) events_.bind(object(), *playing_);
}

// Keys are kept for the animator's whole life, so swapping the controller does not bring a warning
// back.
void Animator::warnOnce(const std::string& key, const std::string& message) {
  if (!warned_.insert(key).second) return;
  log::warning("ANIMATION: Animator on '" + object().name + "'" +
               (playing_ ? " (controller '" + playing_->label() + "')" : std::string()) + ": " + message);
}

// Gives the index into values_, or -1 after a warning when the name or kind does not fit. It syncs
// first so that a value set right after assigning a controller lands in the new values and is not
// wiped by a later sync.
int Animator::parameter(const std::string& name, AnimatorParameterKind kind) {
  sync();
  if (!playing_) {
    // The "?" keeps this key apart from the one for an unknown name, so each problem gets its own
    // warning.
    warnOnce("?" + name, "has no controller; parameter '" + name + "' is ignored");
    return -1;
  }
  const int index = playing_->parameterIndex(name);
  if (index < 0) {
    warnOnce(name, std::string("no ") + kindName(kind) + " parameter '" + name + "'");
    return -1;
  }
  if (playing_->parameters[index].kind != kind) {
    warnOnce(name, "parameter '" + name + "' is a " + kindName(playing_->parameters[index].kind) + ", not a " +
                       kindName(kind));
    return -1;
  }
  return index;
}

void Animator::setTrigger(const std::string& name) {
  if (int i = parameter(name, AnimatorParameterKind::Trigger); i >= 0) values_[i] = true;
}

void Animator::resetTrigger(const std::string& name) {
  if (int i = parameter(name, AnimatorParameterKind::Trigger); i >= 0) values_[i] = false;
}

void Animator::setBool(const std::string& name, bool value) {
  if (int i = parameter(name, AnimatorParameterKind::Bool); i >= 0) values_[i] = value;
}

bool Animator::getBool(const std::string& name) {
  const int i = parameter(name, AnimatorParameterKind::Bool);
  return i >= 0 && values_[i];
}

std::string Animator::currentStateName() const {
  return playing_ && state_ >= 0 ? playing_->states[state_].name : std::string();
}

float Animator::normalizedTime() const {
  if (!playing_ || state_ < 0) return 0.0f;
  const float length = playing_->states[state_].length;
  // For a clip of 0.5 s, 0.75 s of play gives 1.5.
  return length > 0.0f ? static_cast<float>(time_ / length) : 1.0f;
}

void Animator::enterState(int index) {
  state_ = index;
  time_ = 0.0;
  atEntry_ = true;
}

// All conditions must hold, and an empty list passes. A trigger only has to be set, while a bool
// must equal the wanted value. With an exit time of 0.9, a 2 s clip lets the transition through
// from 1.8 s on.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    const bool set = values_[c.parameterIndex];
    const bool isTrigger = playing_->parameters[c.parameterIndex].kind == AnimatorParameterKind::Trigger;
    if (isTrigger ? !set : set != c.value) return false;
  }
  return !t.hasExitTime || normalizedTime() >= t.exitTime;
}

void Animator::takeTransition() {
  // Transitions from any state come first, then those of the current state, in listed order.
  for (const bool fromAny : {true, false}) {
    for (const auto& t : playing_->transitions) {
      if (!t.usable || (t.fromIndex == AnimatorTransition::kAnyState) != fromAny) continue;
      if (!fromAny && t.fromIndex != state_) continue;
      // Without this, a bool left true would re-enter the same state on each update and hold its
      // clock near the start.
      if (fromAny && t.toIndex == state_ && !t.canTransitionToSelf) continue;
      if (!conditionsHold(t)) continue;
      // Triggers are cleared only once the whole transition holds, so a partly matched one uses up
      // nothing.
      for (const auto& c : t.conditions)
        if (playing_->parameters[c.parameterIndex].kind == AnimatorParameterKind::Trigger)
          values_[c.parameterIndex] = false;
      enterState(t.toIndex);
      return;
    }
  }
}

// Moves the clock before any event fires, so an event that reads normalizedTime sees the new time.
// A trigger set by an event is only stored here and is weighed at the next update.
void Animator::advance(double seconds) {
  const AnimatorState& clip = playing_->states[state_];
  const double from = time_;
  time_ += seconds;
  due_.clear();
  clip.crossedEvents(from, time_, atEntry_, due_);
  atEntry_ = false;
  // This copy keeps the controller alive while its events run, and gives the loop something to
  // compare with after each call.
  const auto controllerNow = playing_;
  const int stateNow = state_;
  for (std::size_t event : due_) {
    // An event may disable or destroy this animator, or swap its controller: then the rest
    // of the frame's events are not its to fire.
    if (!isActiveAndEnabled() || controller != controllerNow || state_ != stateNow) return;
    events_.fire(static_cast<std::size_t>(stateNow), event);
  }
}

void Animator::updateStates(float dt) {
  sync();
  if (!playing_ || state_ < 0) return;
  // sync does not bind before onStart, so an update that arrives earlier does it here.
  if (!events_.bound()) events_.bind(object(), *playing_);
  takeTransition();
  // Read after the transition, so a newly entered state runs at its own speed and gets the whole
  // frame time. A negative animator speed counts as 0; speed 2 with a state speed of 0.5 plays at
  // the normal rate.
  const double rate = static_cast<double>(std::max(speed, 0.0f)) * playing_->states[state_].speed;
  advance(std::max(0.0f, dt) * rate);
}

void Animator::runIKPass() {
  if (!playing_ || !playing_->ikPass) return;
  // Works on a copy, since a callback may add or remove components. Both enabled checks are
  // repeated for each component, so a callback that disables this animator ends the pass.
  const auto components = object().components();
  for (const auto& c : components)
    if (c->isActiveAndEnabled() && isActiveAndEnabled()) World::guarded(*c, [&] { c->onAnimatorIK(0); });
}

// Valid goals are 0 to 3. A negative value turns into a huge unsigned one and fails the same test,
// so setters get null and change nothing.
Animator::IKGoal* Animator::goalAt(AvatarIKGoal goal) {
  const auto index = static_cast<std::size_t>(goal);
  if (index < ik_.size()) return &ik_[index];
  warnOnce("ik" + std::to_string(index), "no IK goal number " + std::to_string(index));
  return nullptr;
}

void Animator::setIKPosition(AvatarIKGoal goal, glm::vec3 position) {
  if (auto* g = goalAt(goal)) g->position = position;
}

void Animator::setIKPositionWeight(AvatarIKGoal goal, float weight) {
  // Weights are kept within 0 and 1, so 1.4 is stored as 1.
  if (auto* g = goalAt(goal)) g->positionWeight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::setIKRotation(AvatarIKGoal goal, glm::quat rotation) {
  if (auto* g = goalAt(goal)) g->rotation = rotation;
}

void Animator::setIKRotationWeight(AvatarIKGoal goal, float weight) {
  if (auto* g = goalAt(goal)) g->rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}

// An unknown goal reads as a default one with zero weights, without the warning the setters give.
const Animator::IKGoal& Animator::ikGoal(AvatarIKGoal goal) const {
  static const IKGoal none{};
  const auto index = static_cast<std::size_t>(goal);
  return index < ik_.size() ? ik_[index] : none;
}

void Animator::reflect(Fields<Animator>& f) {
  f.field("controller", &Animator::controller).field("speed", &Animator::speed);
  // Registered as operations, these two can be named by a clip event, so a clip may set or reset a
  // trigger on its own animator.
  f.op("SetTrigger", &Animator::setTrigger).op("ResetTrigger", &Animator::resetTrigger);
}

}  // namespace engine
