// The desktop host: the game in a window, played with the mouse (or by the bot), stepped
// once per displayed frame with the real elapsed time. Without a display it says so in one
// line and lets the bot play headless instead.
#pragma once

#include "app/host_options.h"

#include <iosfwd>

int runWindow(const HostOptions& options, std::ostream& out, std::ostream& err);
