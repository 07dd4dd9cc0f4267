// spellstride in a browser: the page loads spellstride.js, which runs this.
#include "web/web_host.h"

namespace web {
// The one host of the page, for the test hooks.
WebHost* activeHost = nullptr;
}  // namespace web

int main() {
  // Static: the main loop outlives main, which emscripten unwinds at once.
  static web::WebHost host;
  web::activeHost = &host;
  host.run();
  return 0;
}
