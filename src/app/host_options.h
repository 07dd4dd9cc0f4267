// Command-line options of the game host.
#pragma once

#include "spellstride/bot/DrawingSpot.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The most frames a run or an input script may name: about 190 days at 60 frames a second,
// and far from any overflow when counted on.
inline constexpr long kMaxFrames = 1'000'000'000;

struct HostOptions {
  bool headless = false;
  bool help = false;
  std::string scene;  // path or name; empty: the boot scene
  long frames = -1;   // -1: until the game ends by itself (or the host's default)
  float dt = 1.0f / 60.0f;
  std::string dataDir;
  std::string assetsDir;
  bool autoplay = false;
  int levels = -1;  // -1: every level once
  std::uint32_t seed = 1;
  bot::DrawingSpot drawIn = bot::DrawingSpot::Canvas;  // where the bot draws
  int misses = 0;  // the percent of the bot's drawings that are a wrong glyph on purpose
  bool json = false;
  bool effects = true;     // false (--no-effects): no hit effects, to show the game plays the same
  bool strict = false;     // --strict: the first content error or warning ends the run, exit 1
  std::string input;       // a script of input events (app/input_script.h); empty: none
  std::string screenshot;  // a PNG of the last frame, rendered off-screen; empty: no pictures
  long every = 0;          // with a screenshot, also a PNG every K frames; 0: the last only
  std::string audioOut;    // headless or screenshot: the mix in game time as a WAV; empty: no sound
  std::string record;      // write the session to this file as it is played; empty: no recording
  std::string replay;      // headless: play this recorded session back; empty: none
  int width = 0;           // the window's size; 0: phone-shaped, fitted to the monitor
  int height = 0;
};

// Parses argv words after the program name; nullopt and a message in `error` on bad input.
std::optional<HostOptions> parseHostOptions(const std::vector<std::string>& args, std::string& error);
const char* hostUsage();

// False, with a message in `error`, when a path option was given as an empty word: it would
// quietly stand for the default, which is not what was asked for.
bool pathGiven(const std::string& name, const std::string& text, std::string& error);
