// Pair bookkeeping and delivery of trigger calls to every live, enabled component.
#include "engine/physics/trigger_tracker.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"

#include <algorithm>
#include <iterator>

namespace engine {

// Both colliders must already be owned by a shared_ptr, as shared_from_this requires. The
// receiver's current simulationId_ is stored so that dispatch can drop the call if it changes
// before delivery.
void TriggerTracker::queue(bool enter, Collider& receiver, Collider& other) {
  calls_.push_back({enter, std::static_pointer_cast<Collider>(receiver.shared_from_this()), receiver.simulationId_,
                    std::static_pointer_cast<Collider>(other.shared_from_this()), other.object().shared_from_this()});
}

void TriggerTracker::update(std::vector<TriggerPair> now) {
  std::vector<TriggerPair> ended, started;
  // Both ranges must be sorted by id pair. With overlaps_ {1-2, 1-3} and now {1-3, 2-4}, 1-2 ends,
  // 2-4 starts, and 1-3 is in neither list, so it causes no call.
  std::set_difference(overlaps_.begin(), overlaps_.end(), now.begin(), now.end(), std::back_inserter(ended));
  std::set_difference(now.begin(), now.end(), overlaps_.begin(), overlaps_.end(), std::back_inserter(started));
  for (const TriggerPair& p : ended) {
    queue(false, *p.first, *p.second);
    queue(false, *p.second, *p.first);
  }
  for (const TriggerPair& p : started) {
    queue(true, *p.first, *p.second);
    queue(true, *p.second, *p.first);
  }
  overlaps_ = std::move(now);
}

void TriggerTracker::removed(Collider& gone) {
  // Copying in order keeps overlaps_ sorted for the next set_difference.
  std::vector<TriggerPair> kept;
  for (const TriggerPair& p : overlaps_) {
    if (p.first == &gone || p.second == &gone)
      queue(false, p.first == &gone ? *p.second : *p.first, gone);
    else
      kept.push_back(p);
  }
  overlaps_ = std::move(kept);
}

void TriggerTracker::dispatch(const Call& call) {
  if (call.receiver->simulationId_ != call.receiverId) return;  // left the simulation since
  const auto components = call.receiver->object().components();
  for (const auto& c : components) {
    // Tested right before each call, because an earlier handler may have destroyed or disabled
    // this component.
    if (!c->alive() || !c->isActiveAndEnabled()) continue;
    World::guarded(*c, [&] {
      if (call.enter)
        c->onTriggerEnter(*call.other);
      else
        c->onTriggerExit(*call.other);
    });
  }
}

void TriggerTracker::deliver() {
  // A handler that calls deliver again returns here; the outer loop still reaches whatever it
  // queued.
  if (delivering_) return;
  delivering_ = true;
  // Handlers may queue more calls; the index loop picks them up in order.
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    // A copy, because a handler that queues a call can make calls_ reallocate, which would leave a
    // reference dangling.
    const Call call = calls_[i];
    dispatch(call);
  }
  calls_.clear();
  delivering_ = false;
}

}  // namespace engine
