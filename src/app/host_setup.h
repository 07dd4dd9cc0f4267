// What every game host does with the options before its world runs, kept in one place so
// the headless, screenshot and window hosts cannot drift apart.
#pragma once

#include "app/host_options.h"
#include "engine/core/screen.h"
#include "spellstride/boot_scene.h"
#include "spellstride/bot/AutoPlayer.h"
#include "spellstride/shell/AnalyticsSettings.h"

#include <filesystem>

namespace engine {
class World;
}

// The game's types registered, the data directory chosen and analytics started: before any
// world is made. Returns the analytics settings in force (see startAnalytics).
AnalyticsSettings prepareGame(const HostOptions& options);
// The data folder's analytics settings, a bad value logged: with analytics on, every mission
// call from now on makes an event. A replay runs in its own folder, which no recording fills
// with an install record, so its events come under a fresh install id; they stay local, as
// its endpoint is dropped here: a replay changes nothing outside its folder.
AnalyticsSettings startAnalytics(const HostOptions& options);
// `--assets`, else World::defaultAssetsRoot() (an install's assets, else the source tree's).
std::filesystem::path assetsRoot(const HostOptions& options);
bot::BotOptions botOptions(const HostOptions& options);
// `--no-effects` switches the world's hit effects off; before the first scene loads.
void applyEffectsOption(engine::World& world, const HostOptions& options);
// `--audio-out`: the file opened and from now on every frame's mix streamed into it, in game
// time. False, with an error line, when the file cannot be written: the host stops before
// anything plays.
bool startAudioOut(engine::World& world, const HostOptions& options);
// Closes the `--audio-out` file (if asked for), after 1.5 s more of the mix with the game
// stopped; false, with an error line, when not all of the sound is in it (a write failed, or
// the WAV format's 4 GiB was reached), the line saying what the file holds.
bool finishAudioOut(engine::World& world, const HostOptions& options);
// The screen of a host without a window: `--size` gives a phone's shape, else 9:16.
engine::Screen screenFor(const HostOptions& options);
