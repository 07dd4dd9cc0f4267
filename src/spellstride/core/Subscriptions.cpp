// Removal of a list's subscriptions.
#include "spellstride/core/Subscriptions.h"

void Subscriptions::clear() {
  // Taken out first: the list is empty by the time any channel is touched.
  const std::vector<Entry> entries = std::move(entries_);
  entries_.clear();
  for (const Entry& entry : entries) removeFromChannel(entry);
}

void Subscriptions::removeFromChannel(const Entry& entry) {
  if (entry.owned && entry.channelOwner.expired()) return;
  entry.remove(entry.channel, entry.subscriber);
}
