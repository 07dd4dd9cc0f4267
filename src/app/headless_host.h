// Runs the game without a window at a fixed time step, and reports what happened.
#pragma once

#include "app/host_options.h"

#include <iosfwd>

int runHeadless(const HostOptions& options, std::ostream& out);
