// The scene every host opens when it is not told another: it reads the save and starts the
// player's level.
#pragma once

inline constexpr const char* kBootScene = "Scenes/Boot.json";
