// Mission events with their "missionName" map, then the engine log line.
#include "spellstride/analytics/PylonAnalyticsListener.h"

#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/sdk/publisher_kit.h"

namespace {

// The kit counts missions from 1. The last level index wraps round rather than overflow,
// as the kit's own 32-bit arithmetic would.
std::int32_t MissionNumber(std::int32_t levelId) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(levelId) + 1u);
}

engine::SdkParams MissionParams(std::int32_t mission) { return {{"missionName", std::to_string(mission) + " Level"}}; }

}  // namespace

void PylonAnalyticsListener::OnLevelStart(std::int32_t levelId) {
  const std::int32_t mission = MissionNumber(levelId);
  engine::publisher_kit::missionStarted(mission, MissionParams(mission));
  engine::log::info("PYLON LEVELE START: " + std::to_string(mission));
}

void PylonAnalyticsListener::OnLevelFinished(std::int32_t levelId) {
  engine::publisher_kit::missionComplete(MissionParams(MissionNumber(levelId)));
  engine::log::info("PYLON LEVELE FINISHED");
}

void PylonAnalyticsListener::OnLevelFailed(std::int32_t levelId) {
  engine::publisher_kit::missionFailed(MissionParams(MissionNumber(levelId)));
  engine::log::info("PYLON LEVELE FAILED");
}
