// How many templates the $1 recogniser measures side by side, and which widths this machine runs.
#pragma once

#include <vector>

// One: a template at a time. Four: SSE2 or wasm SIMD. Eight: AVX2. Sixteen: AVX-512. The
// widest the processor has is chosen at run time.
enum class LaneWidth { One = 1, Four = 4, Eight = 8, Sixteen = 16 };

// Every width this build can run on this machine, narrowest first; One is always there.
std::vector<LaneWidth> SupportedLaneWidths();
LaneWidth WidestLaneWidth();
