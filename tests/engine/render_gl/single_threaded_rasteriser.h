// Mesa's software rasteriser without its worker threads in the test binaries that draw:
// ctest runs many of them side by side, each would start a thread per core, and
// LeakSanitizer's stop-the-world at exit has crashed on those threads under that load.
// Set before main, so before the driver reads it; a value given from outside wins.
#pragma once

#include <cstdlib>

namespace test_support {

inline const bool singleThreadedRasteriser = ::setenv("LP_NUM_THREADS", "0", 0) == 0;

}  // namespace test_support
