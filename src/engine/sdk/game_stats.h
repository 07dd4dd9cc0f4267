// Stand-in for the game-analytics service's SDK. The game ships with it but
// calls none of its operations, so it has none: its name is all there is.
#pragma once

#include <string_view>

namespace engine::game_stats {

inline constexpr std::string_view kSdkName = "game_stats";

}  // namespace engine::game_stats
