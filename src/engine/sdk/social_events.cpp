// The social network SDK stand-in.
#include "engine/sdk/social_events.h"

#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/sdk/sdk_call_log.h"

namespace engine::social_events {
namespace {

// Models an SDK's start-up with one shared state. initialize() records the call and queues its
// callback, then finishes at once unless completion is deferred. finishInitialization() raises the
// flag before it runs the queue, so callbacks already see isInitialized() return true.
struct State {
  bool initialized = false;
  bool deferred = false;
  std::vector<std::function<void()>> waiting;
};

// Initialised once per world, as the SDK is once per launch of the game.
State& state() { return World::currentState<State>(); }

}  // namespace

bool isInitialized() { return state().initialized; }

bool initialize(std::function<void()> on_initialized) {
  const bool logged = sdk_log::record(kSdkName, "Initialize");
  if (on_initialized) state().waiting.push_back(std::move(on_initialized));
  // Once initialised, a repeat call finishes at once even while deferred, so its callback is not
  // left waiting.
  if (state().initialized || !state().deferred) finishInitialization();
  return logged;
}

bool activateApp() { return sdk_log::record(kSdkName, "ActivateApp"); }

void setDeferredInitialization(bool deferred) { state().deferred = deferred; }

void finishInitialization() {
  state().initialized = true;
  // A callback may start another initialisation; it gets a list of its own.
  std::vector<std::function<void()>> callbacks = std::exchange(state().waiting, {});
  for (const auto& callback : callbacks) callback();
}

}  // namespace engine::social_events
