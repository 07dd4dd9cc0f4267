// `--replay FILE`: a recorded session played back headless, frame for frame, from the
// recorded save, printing the levels it went through as the recording host did.
#pragma once

#include "app/host_options.h"

#include <iosfwd>

int runReplay(const HostOptions& options, std::ostream& out, std::ostream& err);
