// The sdk call log's new entries, printed through stdout (the page's console).
#include "web/analytics_console.h"

#include "engine/sdk/sdk_call_log.h"

#include <cstdio>

namespace web {

void AnalyticsConsole::printNew() {
  const auto& calls = engine::sdk_log::calls();
  // A new world keeps a record of its own: start again from its beginning.
  if (printed_ > calls.size()) printed_ = 0;
  // A log line already ends with its line break.
  for (; printed_ < calls.size(); ++printed_) std::printf("ANALYTICS: %s", calls[printed_].toLine().c_str());
}

}  // namespace web
