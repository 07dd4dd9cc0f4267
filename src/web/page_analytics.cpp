// Event lines cross to the page's JS synchronously; the outbox only queues them there, so a
// frame never waits on IndexedDB or the network.
#include "web/page_analytics.h"

#include <emscripten.h>

namespace {

// page.js sets Module.spellstrideAnalytics from the site's settings before the game starts.
EM_JS(int, web_analytics_enabled, (), { return Module.spellstrideAnalytics === false ? 0 : 1; });

EM_JS(void, web_analytics_send, (const char* line), {
  if (Module.onAnalyticsEvent) Module.onAnalyticsEvent(UTF8ToString(line));
});

}  // namespace

namespace web::page_analytics {

bool enabled() { return web_analytics_enabled() != 0; }

void send(const std::string& line) { web_analytics_send(line.c_str()); }

}  // namespace web::page_analytics
