// The player's reduced-motion choice, kept as the world's state (World::state): with it on,
// the camera does not shake and no flash covers the whole screen.
#pragma once

struct ReducedMotion {
  bool on = false;
};
