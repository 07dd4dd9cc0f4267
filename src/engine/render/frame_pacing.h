// Frame pacing and device settings the game sets and the hosts honour:
// world.service<FramePacing>().targetFrameRate = 120;
#pragma once

#include "engine/core/service.h"

#include <optional>

namespace engine {

class FramePacing : public Service {
 public:
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;

  int vSyncCount = 1;                // display refreshes per frame; 0 = not tied to the display
  int targetFrameRate = -1;          // frames per second when vSyncCount is 0; -1 = the platform's default
  int sleepTimeout = SystemSetting;  // seconds before the screen dims, or NeverSleep / SystemSetting

  // Seconds a host should give each frame: vSync wins over the target rate, a target of -1
  // (or 0) takes the platform default, and nullopt means run as fast as possible.
  std::optional<double> frameInterval(double displayHz, std::optional<double> platformDefaultFps) const;
};

}  // namespace engine
