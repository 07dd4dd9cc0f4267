// What the stand-ins for the outside analytics SDKs were asked to do: kept in
// memory for tests, and appended to analytics.jsonl in the data directory so
// a person can read what would have been reported.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::string_view kSdkLogFile = "analytics.jsonl";

struct SdkCall {
  std::string sdk;                                 // "publisher_kit", "social_events"
  std::string call;                                // "MissionStarted", "ActivateApp", ...
  nlohmann::json args = nlohmann::json::object();  // the call's arguments

  // One line of the log: {"sdk":...,"call":...} then the arguments by name.
  std::string toLine() const;

  friend bool operator==(const SdkCall&, const SdkCall&) = default;
};

namespace sdk_log {

// Keeps the call and appends its line to file(), whole or not at all. A real
// SDK that cannot reach its service does not stop the game, so neither does a
// failed append: it returns false and keeps the reason in lastError(); the
// call is kept in memory all the same. The first failure in a world is logged
// as a warning, the later ones not, so a full disk cannot flood the engine log
// with a line per report. What is kept in memory belongs to the current world
// and goes with it; with no world, record, calls and lastError throw
// std::logic_error.
bool record(std::string_view sdk, std::string_view call, nlohmann::json args = nlohmann::json::object());

// Every call recorded in the current world, in order.
const std::vector<SdkCall>& calls();

// analytics.jsonl in the data directory in use at the time of the call.
std::filesystem::path file();

// Why the last failed append failed; empty when none has failed in this world.
const std::string& lastError();

}  // namespace sdk_log
}  // namespace engine
