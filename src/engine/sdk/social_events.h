// Stand-in for the social network's app-events SDK: an initialised flag,
// initialisation with a completion callback, and app activation reports.
// Initialize and ActivateApp are recorded (see sdk_call_log.h); the query is not.
// The state is the current world's: a new world starts not initialised, nothing waiting.
#pragma once

#include <functional>
#include <string_view>

namespace engine::social_events {

inline constexpr std::string_view kSdkName = "social_events";

bool isInitialized();

// Starts initialisation; `on_initialized` (may be empty) runs once it ends.
// The stand-in ends it at once, on the caller's thread, before returning;
// see setDeferredInitialization for a slower SDK. Returns whether the
// call's line reached the log file.
bool initialize(std::function<void()> on_initialized);

bool activateApp();

// Test controls. While deferred, initialisation ends only when
// finishInitialization is called, which then runs every waiting callback in
// the order given.
void setDeferredInitialization(bool deferred);
void finishInitialization();

}  // namespace engine::social_events
