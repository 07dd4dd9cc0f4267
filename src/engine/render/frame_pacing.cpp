// The pacing rule the hosts apply.
#include "engine/render/frame_pacing.h"

namespace engine {

std::optional<double> FramePacing::frameInterval(double displayHz, std::optional<double> platformDefaultFps) const {
  // A vSyncCount of 2 at 60 Hz gives 2/60, about 0.033 seconds; a displayHz of 0 falls through to
  // the target rate.
  if (vSyncCount > 0 && displayHz > 0.0) return vSyncCount / displayHz;
  const std::optional<double> fps = targetFrameRate > 0 ? std::optional<double>(targetFrameRate) : platformDefaultFps;
  if (!fps || *fps <= 0.0) return std::nullopt;
  return 1.0 / *fps;
}

}  // namespace engine
