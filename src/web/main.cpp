// spellstride in a browser: the page loads spellstride.js, which runs this.
#include "web/web_host.h"

#include <string>
#include <string_view>

namespace web {
// The one host of the page, for the test hooks.
WebHost* activeHost = nullptr;
}  // namespace web

// The page passes "--scene NAME" when its address asks for one (?scene=GlyphAuthoring).
int main(int argc, char** argv) {
  const std::string scene = argc == 3 && std::string_view(argv[1]) == "--scene" ? argv[2] : "";
  // Static: the main loop outlives main, which emscripten unwinds at once.
  static web::WebHost host(scene);
  web::activeHost = &host;
  host.run();
  return 0;
}
