// The analytics event each mission call of the publisher kit becomes: who (a random install
// id kept in the data folder), when, which build and what happened; handed to a sink for sending.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/sdk/publisher_kit.h"

namespace engine::analytics_events {

// The install record in the data folder: the install id and the last sequence number used.
inline constexpr std::string_view kInstallFile = "analyticsInstall.json";
// The table the events go into, in ClickHouse and in the report's SQLite (analytics/*.sql).
inline constexpr std::string_view kTable = "events";

enum class Kind { Started, Complete, Failed };

struct Build {
  std::string version;   // as `spellstride --version` prints it
  std::string platform;  // "native" or "browser"
};

// The session, the install record and the sink are the launch's, not a world's: the host starts
// them before its world exists, and the delivery worker they feed runs on its own thread.
// From now on every mission call makes an event, with a fresh session id. The install
// record is read (or made) at the first event, in the data folder in use then.
void start(Build build);
// No events from now on: the kit's lines are as without analytics. The sink is removed too.
void stop();
bool started();

// Receives each event's JSON line (no newline) once it is in the local log; null removes it.
// Called on the caller's thread, the main one: it must not block.
void setSink(std::function<void(std::string line)> sink);

// The event of one kit call, or nothing when not started. `mission` is the started call's
// number; the other two take the mission last started in this session (0 before any).
std::optional<nlohmann::ordered_json> make(Kind kind, std::optional<std::int32_t> mission, const SdkParams& params);
// Hands the event to the sink, if one is set.
void deliver(const nlohmann::ordered_json& event);

// The event telling that `count` events were dropped unsent (kind "dropped", seq 0, outside
// the install's sequence). Safe from any thread; nothing when not started.
std::optional<std::string> droppedLine(std::uint64_t count);

// A random UUID, version 4, in its 36-character text form.
std::string randomUuid();
bool isUuid(std::string_view text);
// The time as the event carries it: "YYYY-MM-DD hh:mm:ss", UTC.
std::string utcText(std::int64_t secondsSinceEpoch);

std::filesystem::path installFile();

}  // namespace engine::analytics_events
