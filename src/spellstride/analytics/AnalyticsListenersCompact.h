// The fan-out: hands each level report to every listener, in the order they were added.
#pragma once

#include <memory>
#include <vector>

#include "spellstride/analytics/IAnalyticsListener.h"

namespace CustomAnalytics {

class AnalyticsListenersCompact : public IAnalyticsListener {
 public:
  // An absent listener is ignored.
  void AddListener(std::unique_ptr<IAnalyticsListener> listener);
  const std::vector<std::unique_ptr<IAnalyticsListener>>& listeners() const { return analyticsListeners; }

  // A listener that throws stops the report there: the caller hears of it.
  void OnLevelStart(std::int32_t levelId) override;
  void OnLevelFinished(std::int32_t levelId) override;
  void OnLevelFailed(std::int32_t levelId) override;

 private:
  std::vector<std::unique_ptr<IAnalyticsListener>> analyticsListeners;
};

}  // namespace CustomAnalytics
