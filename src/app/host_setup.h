// What every game host does with the options before its world runs, kept in one place so
// the headless, screenshot and window hosts cannot drift apart.
#pragma once

#include "app/host_options.h"
#include "platform/screen.h"
#include "spellstride/bot/AutoPlayer.h"

#include <filesystem>

inline constexpr const char* kBootScene = "Scenes/Boot.json";

// The game's types registered and the data directory chosen: before any world is made.
void prepareGame(const HostOptions& options);
// `--assets`, else World::defaultAssetsRoot() (an install's assets, else the source tree's).
std::filesystem::path assetsRoot(const HostOptions& options);
bot::BotOptions botOptions(const HostOptions& options);
// The screen of a host without a window: `--size` gives a phone's shape, else 9:16.
engine::Screen screenFor(const HostOptions& options);
