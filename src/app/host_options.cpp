// Parsing of the host's command line.
#include "app/host_options.h"

#include "app/number_option.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace {

// Turns the words of the command line into HostOptions, stopping at the first one it cannot use
// and leaving a message in error. parseHostOptions sets the plain flags itself; for the rest,
// setterOf finds a function in the kValued table, which checks the following word and stores it. A
// setter writes its field only when the value is good. Clashes between options are looked for
// after the last word, so the order in which they were typed does not matter. Unset options keep
// recognisable defaults, an empty string or a negative number, and the clash checks rely on them.
constexpr std::int64_t kMaxLevels = 1000;
// The limit holds for each side separately, and setSize builds its error message from it.
constexpr std::int64_t kMaxSide = 8192;
// A step much shorter than this only makes a run slower, and divisions by it large.
constexpr double kMinDt = 0.0001;

// Both bounds are accepted values, and they must fit in Number because the cast is not checked. On
// failure the target keeps its old value and error holds the message.
template <class Number>
bool setWhole(Number& target, const std::string& name, const std::string& text, std::int64_t lo, std::int64_t hi,
              std::string& error) {
  const auto value = parseWholeOption(name, text, lo, hi, error);
  if (value) target = static_cast<Number>(*value);
  return value.has_value();
}

// "540x960": both sides whole numbers from 1 to kMaxSide.
bool setSize(HostOptions& options, const std::string& text, std::string& error) {
  // Splits at the first 'x': "540x960" gives "540" and "960", while in "1x2x3" all of "2x3" is
  // offered as the height.
  const auto x = text.find('x');
  // The message for a single side is thrown away; the one below quotes the whole text, which tells
  // the user more.
  std::string ignored;
  const auto side = [&](std::string_view part) { return parseWholeOption("", part, 1, kMaxSide, ignored); };
  // Without the npos tests a lone "540" would pass as 540x540: substr(0, npos) is the whole text,
  // and npos + 1 wraps to 0, so the height would be the whole text too.
  const auto w = x == std::string::npos ? std::nullopt : side(std::string_view(text).substr(0, x));
  const auto h = x == std::string::npos ? std::nullopt : side(std::string_view(text).substr(x + 1));
  if (!w || !h) {
    error = "--size needs WIDTHxHEIGHT in pixels, each 1 to " + std::to_string(kMaxSide) + ", got '" + text + "'";
    return false;
  }
  // Stored only once both sides are good, so a refused size never leaves one side changed.
  options.width = static_cast<int>(*w);
  options.height = static_cast<int>(*h);
  return true;
}

// "left", "middle" or "right": the third of the screen the bot keeps its drawings to.
bool setDrawingSpot(HostOptions& options, const std::string& text, std::string& error) {
  // The words are compared exactly, so "Left" is refused. A new third needs a row here, and its
  // name in the error message and the usage text.
  constexpr std::pair<std::string_view, bot::DrawingSpot> kThirds[] = {{"left", bot::DrawingSpot::LeftThird},
                                                                       {"middle", bot::DrawingSpot::MiddleThird},
                                                                       {"right", bot::DrawingSpot::RightThird}};
  for (const auto& [name, spot] : kThirds)
    if (text == name) {
      options.drawIn = spot;
      return true;
    }
  error = "--draw-in must be left, middle or right, not '" + text + "'";
  return false;
}

// An empty path has to be refused, because an empty string in these fields stands for an option
// that was not given: `--replay ""` would otherwise start an ordinary run without a word.
bool setPath(std::string& target, const std::string& name, const std::string& text, std::string& error) {
  if (!pathGiven(name, text, error)) return false;
  target = text;
  return true;
}

using Setter = bool (*)(HostOptions&, const std::string& name, const std::string& text, std::string& error);

// The options that take a value, each with what it does with the value.
constexpr std::pair<std::string_view, Setter> kValued[] = {
    {"--scene", [](HostOptions& o, const std::string&, const std::string& t, std::string&) {
       // Taken without a check: an empty word leaves the field as if the option were absent, and
       // the headless host then uses the boot scene.
       o.scene = t;
       return true;
     }},
    {"--assets", [](HostOptions& o, const std::string&, const std::string& t, std::string&) {
       o.assetsDir = t;
       return true;
     }},
    {"--data-dir", [](HostOptions& o, const std::string& n, const std::string& t, std::string& e) {
       return setPath(o.dataDir, n, t, e);
     }},
    {"--input", [](HostOptions& o, const std::string& n, const std::string& t, std::string& e) {
       return setPath(o.input, n, t, e);
     }},
    {"--screenshot", [](HostOptions& o, const std::string& n, const std::string& t, std::string& e) {
       return setPath(o.screenshot, n, t, e);
     }},
    {"--audio-out", [](HostOptions& o, const std::string& n, const std::string& t, std::string& e) {
       return setPath(o.audioOut, n, t, e);
     }},
    {"--record", [](HostOptions& o, const std::string& n, const std::string& t, std::string& e) {
       return setPath(o.record, n, t, e);
     }},
    {"--replay", [](HostOptions& o, const std::string& n, const std::string& t, std::string& e) {
       return setPath(o.replay, n, t, e);
     }},
    {"--frames", [](HostOptions& o, const std::string& n, const std::string& t, std::string& e) {
       // 0 is allowed and differs from leaving the option out, which keeps the field below zero.
       return setWhole(o.frames, n, t, 0, kMaxFrames, e);
     }},
    {"--every", [](HostOptions& o, const std::string& n, const std::string& t, std::string& e) {
       return setWhole(o.every, n, t, 1, kMaxFrames, e);
     }},
    {"--levels", [](HostOptions& o, const std::string& n, const std::string& t, std::string& e) {
       // Starts at 1, unlike --frames: asking for no levels is an error, not a way of saying the
       // default.
       return setWhole(o.levels, n, t, 1, kMaxLevels, e);
     }},
    {"--seed", [](HostOptions& o, const std::string& n, const std::string& t, std::string& e) {
       // The bounds travel as 64-bit integers, so the largest unsigned 32-bit seed, 4294967295,
       // passes through without wrapping.
       return setWhole(o.seed, n, t, 0, UINT32_MAX, e);
     }},
    {"--size", [](HostOptions& o, const std::string&, const std::string& t, std::string& e) {
       return setSize(o, t, e);
     }},
    {"--draw-in", [](HostOptions& o, const std::string&, const std::string& t, std::string& e) {
       return setDrawingSpot(o, t, e);
     }},
    {"--misses", [](HostOptions& o, const std::string& n, const std::string& t, std::string& e) {
       return setWhole(o.misses, n, t, 0, 100, e);
     }},
    {"--dt", [](HostOptions& o, const std::string& n, const std::string& t, std::string& e) {
       // The range is checked on the double, before it is narrowed to float, so 0 and negative
       // steps are refused here and never reach the clock.
       const auto dt = parseDecimalOption(n, t, kMinDt, 1.0, e);
       if (dt) o.dt = static_cast<float>(*dt);
       return dt.has_value();
     }},
};

// Only a whole word matches, so "--seed=5" finds nothing and is reported as unknown. Null also
// comes back for the plain flags, which is why parseHostOptions tries those first.
Setter setterOf(const std::string& arg) {
  for (const auto& [name, setter] : kValued)
    if (arg == name) return setter;
  return nullptr;
}

// A replay's scene, screen, input and length all come from the recording.
bool replayAlone(const HostOptions& o, std::string& error) {
  if (o.replay.empty()) return true;
  // Each row pairs "was it given" with the name to show. The tests depend on the defaults of
  // HostOptions: empty strings, a width not above 0, and negative frames and levels. The first
  // clash in the order of this table is reported, whatever the order on the command line. An
  // option that the recording comes to decide needs a row here; --data-dir and --json have none
  // because they go with a replay.
  const std::pair<bool, const char*> clashes[] = {{o.autoplay, "--autoplay"},
                                                  {!o.scene.empty(), "--scene"},
                                                  {!o.input.empty(), "--input"},
                                                  {!o.record.empty(), "--record"},
                                                  {!o.screenshot.empty(), "--screenshot"},
                                                  {o.width > 0, "--size"},
                                                  {o.frames >= 0, "--frames"},
                                                  {o.levels >= 0, "--levels"}};
  for (const auto& [given, name] : clashes)
    if (given) {
      error = std::string("--replay takes everything from the recording; drop ") + name;
      return false;
    }
  return true;
}

}  // namespace

// Checks only that the word is not empty; whether the path exists or can be written is left to
// whoever opens it.
bool pathGiven(const std::string& name, const std::string& text, std::string& error) {
  if (!text.empty()) return true;
  error = name + " needs a path, not an empty word";
  return false;
}

// The ranges and defaults in this text are typed by hand, so a change to kMaxSide, kMaxLevels,
// kMinDt, kMaxFrames or a default has to be repeated here.
const char* hostUsage() {
  return "usage: spellstride [--autoplay] [--scene PATH|NAME] [--size WxH] [--frames N] [--seed S]\n"
         "                  [--data-dir DIR] [--assets DIR] [--no-effects]\n"
         "       spellstride --headless [--scene PATH|NAME] [--frames N] [--dt SECONDS] [--input FILE]\n"
         "       spellstride --screenshot FILE.png [--scene PATH|NAME] [--frames N] [--every K] [--input FILE]\n"
         "       spellstride --headless --autoplay [--levels N] [--seed S] [--draw-in THIRD] [--json]\n"
         "                  [--no-effects] [--misses PERCENT]\n"
         "       spellstride --headless --replay FILE [--data-dir DIR] [--json]\n"
         "       spellstride glyph ...   (spellstride glyph --help)\n"
         "       spellstride save show | set-level N | reset  [--data-dir DIR]\n"
         "       spellstride analytics report [FILE...] [--clickhouse URL] [--png FILE]\n"
         "       spellstride ... --strict   (bad content ends the run)\n"
         "       spellstride --version\n"
         "\n"
         "  (no --headless)  play in a window with the mouse; without a display, the bot plays headless\n"
         "  --size WxH       the window's size in pixels, each 1 to 8192 (default: phone-shaped, 540x960 or\n"
         "                   less); without a window, the phone's shape the game fills (e.g. 1080x2340)\n"
         "  --headless       run without a window at a fixed time step and print what happened; it starts\n"
         "                   the boot scene, as every host does, unless --scene names another\n"
         "  --scene S        open scene S (a path under assets/, or a scene name)\n"
         "  --frames N       stop after N frames, 0 to 1000000000 (in a window too)\n"
         "  --dt SECONDS     the fixed time step of the headless host, 0.0001 to 1 (default 1/60)\n"
         "  --data-dir DIR   where saved progress and reports go (default: the per-user data directory)\n"
         "  --assets DIR     where the game's assets are (default: ../share/spellstride/assets beside\n"
         "                   the binary when installed, else the source tree's assets/)\n"
         "  --input FILE     headless or with --screenshot: drive the scene with a script of pointer and\n"
         "                   key events at frames (README: \"Input scripts\"); without --frames the run\n"
         "                   (and the shot) ends one frame after the script's last event\n"
         "  --autoplay       the bot plays from the boot scene; headless: one line per level (level,\n"
         "                   result, seconds of game time, casts tried, casts accepted); exit 0 when all won\n"
         "  --levels N       how many levels the bot plays, 1 to 1000 (default: each level once)\n"
         "  --seed S         the bot's seed, 0 to 4294967295, so a run can be repeated (default 1)\n"
         "  --draw-in THIRD  the bot draws in the left, middle or right third of the screen (default: large,\n"
         "                   in the canvas's middle); drawing steers the runner, as a finger does\n"
         "  --misses PERCENT the share of the bot's drawings, 0 to 100, that are a wrong glyph on purpose\n"
         "                   (seeded), so some levels are lost (default 0)\n"
         "  --json           end with one JSON object of the levels played\n"
         "  --no-effects     no trails, bursts, flashes or camera shake: the game plays the same\n"
         "  --strict         (any host) the first error or warning about the content (a bad field, an\n"
         "                   operation nothing has, a missing file) ends the run, with exit code 1\n"
         "  --screenshot FILE.png  render off-screen (no display needed) and write the last frame\n"
         "  --every K        with --screenshot, also write FILE-<frame>.png every K frames (K from 1)\n"
         "  --audio-out FILE.wav  headless or with --screenshot: write the game's sound, mixed in game\n"
         "                   time (22,050 Hz, 16-bit stereo), to FILE.wav\n"
         "  --record FILE    write the session to FILE as it is played: the start (scene, screen, saved\n"
         "                   progress and settings) and every frame's input and time step (README:\n"
         "                   \"Recording a session\"); a window prints the levels played at the end\n"
         "  --replay FILE    headless: play a recorded session back frame for frame and print the levels\n"
         "                   played; it starts from the recorded save, in DIR (which must be empty) or\n"
         "                   in a fresh directory removed afterwards\n";
}

// Returns nothing when error holds a message. Asking for help does not stop the parsing, so a bad
// word after --help is still an error. When an option is given twice, the later value replaces the
// earlier one.
std::optional<HostOptions> parseHostOptions(const std::vector<std::string>& args, std::string& error) {
  HostOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--autoplay") {
      options.autoplay = true;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--no-effects") {
      options.effects = false;
    } else if (arg == "--strict") {
      options.strict = true;
    } else if (const Setter set = setterOf(arg); !set) {
      // Tested before the missing value, so an unknown word at the end of the line is called
      // unknown rather than said to need a value.
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    } else if (i + 1 >= args.size()) {
      // Only the end of the line counts as a missing value. A following option is taken as the
      // value: `--scene --json` asks for a scene called "--json" and leaves JSON output off.
      error = arg + " needs a value";
      return std::nullopt;
    } else if (!set(options, arg, args[++i], error)) {
      // The setter has already written its message, so error is passed on as it is. The ++i in the
      // condition has stepped over the value, which keeps the loop from reading it as an option.
      return std::nullopt;
    }
  }
  // A replay's clashes are checked first, so --replay with both --autoplay and --input is told to
  // drop --autoplay, the first row that applies.
  if (!replayAlone(options, error)) return std::nullopt;
  if (options.autoplay && !options.input.empty()) {
    error = "--autoplay and --input would both drive the pointer; drop one";
    return std::nullopt;
  }
  return options;
}
