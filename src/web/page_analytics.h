// The game's analytics event lines handed to the page, whose outbox (web/analytics-outbox.js)
// keeps and sends them as the site's settings.json asks.
#pragma once

#include <string>

namespace web::page_analytics {

// False when the site's settings turn analytics off: then the game makes no events at all.
bool enabled();
// One event's JSON line, to the page's outbox.
void send(const std::string& line);

}  // namespace web::page_analytics
