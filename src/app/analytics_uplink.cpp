// The native hosts' analytics sending, wired through the event seam's sink.
#include "app/analytics_uplink.h"

#include "engine/sdk/analytics_event.h"
#include "engine/storage/data_dir.h"

namespace {

// Connects the analytics event sink to a background delivery object for as long as an
// AnalyticsUplink holds one. Without sending settings no delivery is made and the sink is left
// alone.
std::string droppedEventLine(std::uint64_t count) {
  return engine::analytics_events::droppedLine(count).value_or("");
}

}  // namespace

engine::DeliverySettings AnalyticsUplink::settingsFor(const std::string& endpoint) {
  engine::DeliverySettings settings;
  settings.endpoint = endpoint;
  settings.table = engine::analytics_events::kTable;
  settings.outboxFile = engine::dataDirectory() / engine::kOutboxFile;
  settings.batchCount = 50;
  settings.batchDelay = std::chrono::seconds(5);
  settings.queueCap = 10000;
  settings.shutdownBudget = std::chrono::seconds(2);
  settings.droppedEvent = droppedEventLine;
  return settings;
}

AnalyticsUplink::AnalyticsUplink(const AnalyticsSettings& settings) {
  if (!settings.Sends()) return;
  delivery_ = std::make_unique<engine::EventDelivery>(settingsFor(settings.analyticsEndpoint));
  // The sink keeps a raw pointer to the heap object, which stays put when the uplink itself is
  // moved.
  engine::analytics_events::setSink([delivery = delivery_.get()](std::string line) { delivery->enqueue(std::move(line)); });
}

AnalyticsUplink::~AnalyticsUplink() {
  if (!delivery_) return;
  // The sink comes off first, so that no new line is enqueued on a delivery that is stopping.
  engine::analytics_events::setSink(nullptr);
  delivery_->stop();
}
