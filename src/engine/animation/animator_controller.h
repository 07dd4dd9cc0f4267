// An animator controller asset: parameters, states with clip length and events, and the
// transitions between states. Animators share one controller and keep their own state.
//
//   {"type": "AnimatorController", "fields": {
//     "parameters": [{"name": "attack", "kind": "Trigger"}, {"name": "casting", "kind": "Bool"}],
//     "defaultState": "Idle", "ikPass": false,
//     "states": [{"name": "Idle", "length": 2.0, "loop": true},
//                {"name": "Attack", "length": 1.2,
//                 "events": [{"time": 0.6, "op": "CastMeleeAttack"}]}],
//     "transitions": [{"from": "Idle", "to": "Attack", "conditions": [{"parameter": "attack"}]},
//                     {"from": "Attack", "to": "Idle", "hasExitTime": true},
//                     {"from": "*", "to": "Death", "conditions": [{"parameter": "death"}]}]}}
//
// "*" is any state. A condition on a trigger needs it set; on a bool, equal to "value".
// With hasExitTime the state's normalised time must have reached exitTime (1 = clip end).
#pragma once

#include "engine/core/asset.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterKind { Trigger, Bool };
const std::array<std::string_view, 2>& enumNames(AnimatorParameterKind);

struct AnimatorParameter {
  std::string name;
  AnimatorParameterKind kind = AnimatorParameterKind::Trigger;
  bool value = false;  // a bool's starting value
  static void reflect(Fields<AnimatorParameter>& f);
};

// One call at a marked time of a clip: the operation named `op` on every component of the
// animator's object that has it, with `arg` when the operation takes one.
struct AnimationEvent {
  float time = 0.0f;  // seconds into the clip
  std::string op;
  std::shared_ptr<const Json> arg;  // by pointer, so that this header needs no JSON library
};

template <>
struct Codec<AnimationEvent> {
  static bool load(const Json& j, AnimationEvent& v, LoadContext& c);
  static Json save(const AnimationEvent& v);
};

struct AnimatorState {
  std::string name;
  float length = 1.0f;  // seconds of the clip
  bool loop = false;
  float speed = 1.0f;
  std::vector<AnimationEvent> events;  // kept in time order once loaded

  static void reflect(Fields<AnimatorState>& f);

  // Indices of the events the clip passes going from `from` to `to` seconds since the state
  // was entered, in the order they happen (a looping clip passes an event once per cycle).
  // Times from `from` (excluded, unless atEntry) to `to` (included) count.
  void crossedEvents(double from, double to, bool atEntry, std::vector<std::size_t>& out) const;
};

struct TransitionCondition {
  std::string parameter;
  bool value = true;  // for bools; a trigger condition needs the trigger set
  int parameterIndex = -1;
  static void reflect(Fields<TransitionCondition>& f);
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;

  std::string from;
  std::string to;
  std::vector<TransitionCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;             // normalised time of the source state
  bool canTransitionToSelf = false;  // for "*" transitions into the state already playing

  int fromIndex = kAnyState;
  int toIndex = -1;
  bool usable = false;  // names resolved and at least one condition or an exit time

  static void reflect(Fields<AnimatorTransition>& f);
};

class AnimatorController : public Asset {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // empty: the first state
  bool ikPass = false;

  static void reflect(Fields<AnimatorController>& f);

  void onLoaded(const AssetStore&) override { prepare(); }
  // Resolves names to indices and reports bad entries (they are left out, the rest works).
  // Controllers built in code call it once filled in.
  void prepare();

  int stateIndex(std::string_view name) const;
  int parameterIndex(std::string_view name) const;
  int defaultStateIndex() const { return defaultIndex_; }
  // The file for messages, or "(built in code)".
  std::string label() const;

 private:
  void prepareStates();
  void prepareTransition(AnimatorTransition& t);
  void report(const std::string& message) const;

  int defaultIndex_ = -1;
};

}  // namespace engine
