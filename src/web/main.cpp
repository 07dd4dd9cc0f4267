// spellstride in a browser: the page loads spellstride.js, which runs this.
#include "web/web_host.h"

#include <emscripten.h>

#include <string>
#include <string_view>

namespace web {
// The one host of the page, for the test hooks.
WebHost* activeHost = nullptr;
}  // namespace web

// The page passes "--scene NAME" when its address asks for one (?scene=GlyphAuthoring), and
// "--record" for ?record=1.
int main(int argc, char** argv) {
  std::string scene;
  bool record = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--scene" && i + 1 < argc) scene = argv[++i];
    if (arg == "--record") record = true;
  }
  // Static: the main loop outlives main, which emscripten unwinds at once.
  static web::WebHost host(scene, record);
  web::activeHost = &host;
  host.run();
  return 0;
}

extern "C" {

// The project's version, which the page shows.
EMSCRIPTEN_KEEPALIVE const char* spellstride_version() { return SPELLSTRIDE_VERSION; }

// The recorded session so far, for the page to offer as a file; empty when not recording.
EMSCRIPTEN_KEEPALIVE const char* spellstride_recording() {
  static std::string kept;  // until the next call, so the page can read it
  kept = web::activeHost ? web::activeHost->recording() : std::string();
  return kept.c_str();
}

}  // extern "C"
