// Forwarding each report down the list.
#include "spellstride/analytics/AnalyticsListenersCompact.h"

namespace CustomAnalytics {

// Owns the listeners and calls them one after another within the report itself. AddListener drops
// null pointers, which lets the loops call through each entry untested; with an empty list a
// report does nothing.
void AnalyticsListenersCompact::AddListener(std::unique_ptr<IAnalyticsListener> listener) {
  if (listener) analyticsListeners.push_back(std::move(listener));
}

void AnalyticsListenersCompact::OnLevelStart(std::int32_t levelId) {
  for (const auto& listener : analyticsListeners) listener->OnLevelStart(levelId);
}

void AnalyticsListenersCompact::OnLevelFinished(std::int32_t levelId) {
  for (const auto& listener : analyticsListeners) listener->OnLevelFinished(levelId);
}

void AnalyticsListenersCompact::OnLevelFailed(std::int32_t levelId) {
  for (const auto& listener : analyticsListeners) listener->OnLevelFailed(levelId);
}

}  // namespace CustomAnalytics
