// The game's analytics events in the browser: made as the site's settings.json says, and each
// event's line handed to the page, whose outbox (web/analytics-outbox.js) keeps and sends it.
#pragma once

namespace web::page_analytics {

// Starts the events with the page as their sink, or stops them when the site turns analytics
// off (then no event is made and no install record kept). page.js has read the settings first.
void start();

}  // namespace web::page_analytics
