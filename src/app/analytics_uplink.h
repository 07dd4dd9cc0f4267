// While it lives, a native host's analytics events go to the endpoint of settings.json in the
// background; when it goes, the sink is taken off and what can be sent in a moment is sent.
#pragma once

#include <memory>

#include "engine/sdk/delivery/event_delivery.h"
#include "spellstride/shell/AnalyticsSettings.h"

class AnalyticsUplink {
 public:
  AnalyticsUplink() = default;
  // Sends only when the settings do (analytics on and an endpoint); otherwise does nothing.
  explicit AnalyticsUplink(const AnalyticsSettings& settings);
  AnalyticsUplink(AnalyticsUplink&&) = default;
  AnalyticsUplink& operator=(AnalyticsUplink&&) = delete;
  ~AnalyticsUplink();

  bool sending() const { return delivery_ != nullptr; }

  // The game's own delivery settings for an endpoint: the outbox in the data folder, batches of
  // 50 or every 5 s, 10,000 events kept at most, 2 s to send at exit.
  static engine::DeliverySettings settingsFor(const std::string& endpoint);

 private:
  std::unique_ptr<engine::EventDelivery> delivery_;
};
