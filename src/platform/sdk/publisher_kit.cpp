// The publisher kit stand-in: every call becomes one recorded SdkCall.
#include "platform/sdk/publisher_kit.h"

#include "platform/sdk/sdk_call_log.h"

namespace engine::publisher_kit {

// Files each call under kSdkName with an event name and its arguments as named values, and returns
// whatever sdk_log::record answers.
bool set_up() { return sdk_log::record(kSdkName, "SetUp"); }

bool mission_started(std::int32_t mission, const SdkParams& params) {
  // The number has its own key beside params, so an entry in params cannot overwrite it.
  return sdk_log::record(kSdkName, "MissionStarted",
                         {{"missionNumber", mission}, {"params", params}});
}

bool mission_complete(const SdkParams& params) {
  return sdk_log::record(kSdkName, "MissionComplete", {{"params", params}});
}

bool mission_failed(const SdkParams& params) {
  return sdk_log::record(kSdkName, "MissionFailed", {{"params", params}});
}

}  // namespace engine::publisher_kit
