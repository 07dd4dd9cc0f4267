// Event lines cross to the page's JS synchronously; the outbox only queues them there, so a
// frame never waits on IndexedDB or the network.
#include "web/page_analytics.h"

#include "engine/sdk/analytics_event.h"

#include <emscripten.h>

#include <cstdint>
#include <string>

namespace {

// page.js sets Module.spellstrideAnalytics from the site's settings before the game starts.
EM_JS(int, web_analytics_enabled, (), { return Module.spellstrideAnalytics === false ? 0 : 1; });

EM_JS(void, web_analytics_send, (const char* line), {
  if (Module.onAnalyticsEvent) Module.onAnalyticsEvent(UTF8ToString(line));
});

}  // namespace

namespace web::page_analytics {

void start() {
  if (web_analytics_enabled() == 0) {
    engine::analytics_events::stop();
    return;
  }
  engine::analytics_events::start({.version = SPELLSTRIDE_VERSION, .platform = "browser"});
  engine::analytics_events::setSink([](const std::string& line) { web_analytics_send(line.c_str()); });
}

}  // namespace web::page_analytics

extern "C" {

// The line that reports `count` events the page's outbox dropped unsent; empty when the game
// makes no events.
EMSCRIPTEN_KEEPALIVE const char* spellstride_analytics_dropped(double count) {
  static std::string kept;  // until the next call, so the page can read it
  kept = engine::analytics_events::droppedLine(static_cast<std::uint64_t>(count)).value_or("");
  return kept.c_str();
}

}  // extern "C"
