// The publisher kit stand-in: every call becomes one recorded SdkCall; a mission call carries
// its analytics event, which then goes to the sink.
#include "engine/sdk/publisher_kit.h"

#include <optional>
#include <utility>

#include "engine/sdk/analytics_event.h"
#include "engine/sdk/sdk_call_log.h"

namespace engine::publisher_kit {
namespace {

// Records the call first and delivers the event second. The result speaks only of the record: a
// failed write does not hold the event back.
bool recordMission(analytics_events::Kind kind, std::string_view call, nlohmann::json args,
                   std::optional<std::int32_t> mission, const SdkParams& params) {
  // make() may give no event; the call is then recorded without an "event" entry and nothing is
  // delivered.
  const std::optional<nlohmann::ordered_json> event = analytics_events::make(kind, mission, params);
  if (event) args["event"] = *event;
  // args is moved away here, so the event has to be added before this line.
  const bool written = sdk_log::record(kSdkName, call, std::move(args));
  if (event) analytics_events::deliver(*event);
  return written;
}

}  // namespace

bool setUp() { return sdk_log::record(kSdkName, "SetUp"); }

bool missionStarted(std::int32_t mission, const SdkParams& params) {
  return recordMission(analytics_events::Kind::Started, "MissionStarted",
                       {{"missionNumber", mission}, {"params", params}}, mission, params);
}

bool missionComplete(const SdkParams& params) {
  // This call takes no mission number, so make() gets nullopt and the record holds only the
  // params.
  return recordMission(analytics_events::Kind::Complete, "MissionComplete", {{"params", params}}, std::nullopt,
                       params);
}

bool missionFailed(const SdkParams& params) {
  return recordMission(analytics_events::Kind::Failed, "MissionFailed", {{"params", params}}, std::nullopt, params);
}

}  // namespace engine::publisher_kit
