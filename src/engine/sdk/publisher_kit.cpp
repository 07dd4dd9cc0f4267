// The publisher kit stand-in: every call becomes one recorded SdkCall.
#include "engine/sdk/publisher_kit.h"

#include "engine/sdk/sdk_call_log.h"

namespace engine::publisher_kit {

// Turns each set-up or mission event into one sdk_log::record call under kSdkName and passes its
// result back, holding no state of its own.
bool setUp() { return sdk_log::record(kSdkName, "SetUp"); }

bool missionStarted(std::int32_t mission, const SdkParams& params) {
  // Mission 3 with empty params is logged as
  // {"sdk":"publisher_kit","call":"MissionStarted","missionNumber":3,"params":{}}.
  return sdk_log::record(kSdkName, "MissionStarted", {{"missionNumber", mission}, {"params", params}});
}

bool missionComplete(const SdkParams& params) {
  return sdk_log::record(kSdkName, "MissionComplete", {{"params", params}});
}

bool missionFailed(const SdkParams& params) { return sdk_log::record(kSdkName, "MissionFailed", {{"params", params}}); }

}  // namespace engine::publisher_kit
