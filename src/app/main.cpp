// spellstride: the game host and its tools.
#include "app/analytics_command.h"
#include "app/glyph_command.h"
#include "app/glyph_record.h"
#include "app/headless_host.h"
#include "app/host_options.h"
#include "app/replay_host.h"
#include "app/save_command.h"
#include "app/screenshot_host.h"
#include "app/window_host.h"
#include "engine/core/log.h"

#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

namespace {

// The host the options ask for, by its own rules of what ends a run.
int runHost(const HostOptions& options) {
  if (!options.replay.empty()) return runReplay(options, std::cout, std::cerr);
  if (!options.screenshot.empty()) return runScreenshot(options, std::cout, std::cerr);
  if (options.headless) return runHeadless(options, std::cout);
  if (!options.input.empty()) {
    std::cerr << "spellstride: --input drives the headless host; add --headless\n";
    return 2;
  }
  if (!options.audioOut.empty()) {
    std::cerr << "spellstride: --audio-out records a headless or screenshot run; add --headless\n";
    return 2;
  }
  return runWindow(options, std::cout, std::cerr);
}

int run(const std::vector<std::string>& args) {
  if (!args.empty() && (args[0] == "glyph" || args[0] == "save")) {
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "save") return runSaveCommand(rest, std::cout, std::cerr);
    if (!rest.empty() && rest[0] == "record")
      return runGlyphRecord(std::vector<std::string>(rest.begin() + 1, rest.end()), std::cout, std::cerr);
    return runGlyphCommand(rest, std::cin, std::cout, std::cerr);
  }
  if (!args.empty() && args[0] == "analytics")
    return runAnalyticsCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << "spellstride " << SPELLSTRIDE_VERSION << "\n";
    return 0;
  }
  std::string error;
  auto options = parseHostOptions(args, error);
  if (!options) {
    std::cerr << "spellstride: " << error << "\n" << hostUsage();
    return 2;
  }
  if (options->help) {
    std::cout << hostUsage();
    return 0;
  }
  const int code = runHost(*options);
  // --strict: a run that met bad content fails, whatever the host made of the rest.
  if (const engine::LogLine* stop = engine::log::strictStop()) {
    std::cerr << "spellstride: --strict: the run ended at this content "
              << (stop->level == engine::LogLevel::Error ? "error: " : "warning: ") << stop->text << "\n";
    return 1;
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  // Running out of memory (a huge input, say), or anything else thrown, ends the run with a
  // line saying so, not an abort.
  try {
    return run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::bad_alloc&) {
    std::cerr << "spellstride: out of memory\n";
  } catch (const std::exception& e) {
    std::cerr << "spellstride: " << e.what() << "\n";
  } catch (...) {
    std::cerr << "spellstride: stopped by an unexpected error\n";
  }
  return 1;
}
