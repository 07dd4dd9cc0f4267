// Parsing of the host's command line.
#include "app/host_options.h"

#include <charconv>

namespace {

bool parseNumber(const std::string& text, long& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool parseSeconds(const std::string& text, float& out) {
  try {
    std::size_t used = 0;
    out = std::stof(text, &used);
    return used == text.size() && out > 0.0f && out <= 1.0f;
  } catch (const std::exception&) {
    return false;
  }
}

// "540x960": both sides whole numbers from 1 to 8192.
bool parseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  long w = 0, h = 0;
  if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
  if (w < 1 || h < 1 || w > 8192 || h > 8192) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

const char* hostUsage() {
  return "usage: spellstride [--autoplay] [--scene PATH|NAME] [--size WxH] [--frames N] [--seed S]\n"
         "                  [--data-dir DIR] [--assets DIR]\n"
         "       spellstride --headless [--scene PATH|NAME] [--frames N] [--dt SECONDS] [--input FILE]\n"
         "       spellstride --headless --autoplay [--levels N] [--seed S] [--json]\n"
         "       spellstride glyph ...   (spellstride glyph --help)\n"
         "       spellstride save show | set-level N | reset  [--data-dir DIR]\n"
         "\n"
         "  (no --headless)  play in a window with the mouse; without a display, the bot plays headless\n"
         "  --size WxH       the window's size in pixels (default: phone-shaped, 540x960 or less);\n"
         "                   without a window, the phone's shape the game fills (e.g. 1080x2340)\n"
         "  --headless       run without a window at a fixed time step and print what happened\n"
         "  --scene S        open scene S (a path under assets/, or a scene name)\n"
         "  --frames N       stop after N frames (in a window too)\n"
         "  --dt SECONDS     the fixed time step of the headless host (default 1/60)\n"
         "  --data-dir DIR   where saved progress and reports go (default: the per-user data directory)\n"
         "  --assets DIR     where the game's assets are (default: ../share/spellstride/assets beside\n"
         "                   the binary when installed, else the source tree's assets/)\n"
         "  --input FILE     drive the scene with a script of pointer and key events at frames\n"
         "                   (README: \"Input scripts\"); without --frames the run ends one frame\n"
         "                   after the script's last event\n"
         "  --autoplay       the bot plays from the boot scene; headless: one line per level (level,\n"
         "                   result, seconds of game time, casts tried, casts accepted); exit 0 when all won\n"
         "  --levels N       how many levels the bot plays (default: each level once)\n"
         "  --seed S         the bot's seed, so a run can be repeated (default 1)\n"
         "  --json           end with one JSON object of the levels played\n"
         "  --screenshot FILE.png  render off-screen (no display needed) and write the last frame\n"
         "  --every K        with --screenshot, also write FILE-<frame>.png every K frames\n";
}

std::optional<HostOptions> parseHostOptions(const std::vector<std::string>& args, std::string& error) {
  HostOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--autoplay") {
      options.autoplay = true;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--screenshot") {
      const auto* v = value();
      if (!v) return std::nullopt;
      options.screenshot = *v;
    } else if (arg == "--every") {
      const auto* v = value();
      if (!v) return std::nullopt;
      if (!parseNumber(*v, options.every) || options.every <= 0) {
        error = "--every needs a whole number above 0, got '" + *v + "'";
        return std::nullopt;
      }
    } else if (arg == "--levels" || arg == "--seed") {
      const auto* v = value();
      if (!v) return std::nullopt;
      long& target = arg == "--levels" ? options.levels : options.seed;
      if (!parseNumber(*v, target) || target < 0) {
        error = arg + " needs a whole number, got '" + *v + "'";
        return std::nullopt;
      }
    } else if (arg == "--scene") {
      const auto* v = value();
      if (!v) return std::nullopt;
      options.scene = *v;
    } else if (arg == "--frames") {
      const auto* v = value();
      if (!v) return std::nullopt;
      if (!parseNumber(*v, options.frames) || options.frames < 0) {
        error = "--frames needs a whole number of frames, got '" + *v + "'";
        return std::nullopt;
      }
    } else if (arg == "--dt") {
      const auto* v = value();
      if (!v) return std::nullopt;
      if (!parseSeconds(*v, options.dt)) {
        error = "--dt needs seconds between 0 and 1, got '" + *v + "'";
        return std::nullopt;
      }
    } else if (arg == "--size") {
      const auto* v = value();
      if (!v) return std::nullopt;
      if (!parseSize(*v, options.width, options.height)) {
        error = "--size needs WIDTHxHEIGHT in pixels, each 1 to 8192, got '" + *v + "'";
        return std::nullopt;
      }
    } else if (arg == "--data-dir") {
      const auto* v = value();
      if (!v) return std::nullopt;
      options.dataDir = *v;
    } else if (arg == "--input") {
      const auto* v = value();
      if (!v) return std::nullopt;
      options.input = *v;
    } else if (arg == "--assets") {
      const auto* v = value();
      if (!v) return std::nullopt;
      options.assetsDir = *v;
    } else {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
  }
  return options;
}
