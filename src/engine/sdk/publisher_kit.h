// Stand-in for the publisher's integration kit: set-up and mission events.
// Each call is recorded (see sdk_call_log.h); the results say only whether
// its line reached the log file, and the game needs none of them.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// A mission event's parameters: string keys, values of any JSON kind.
using SdkParams = std::map<std::string, nlohmann::json>;

namespace publisher_kit {

inline constexpr std::string_view kSdkName = "publisher_kit";

bool setUp();
bool missionStarted(std::int32_t mission, const SdkParams& params);
bool missionComplete(const SdkParams& params);
bool missionFailed(const SdkParams& params);

}  // namespace publisher_kit
}  // namespace engine
