// Which trigger pairs overlap, and the enter and exit calls that follow from changes.
// Calls are queued, then delivered in order from a snapshot, so handlers may destroy
// objects or switch colliders; an exit caused by that is queued behind the current calls.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class Object;

struct TriggerPair {
  std::uint64_t firstId = 0, secondId = 0;  // firstId < secondId
  Collider* first = nullptr;
  Collider* second = nullptr;
  bool operator<(const TriggerPair& o) const {
    return firstId != o.firstId ? firstId < o.firstId : secondId < o.secondId;
  }
  bool operator==(const TriggerPair& o) const { return firstId == o.firstId && secondId == o.secondId; }
};

class TriggerTracker {
 public:
  // `now` is this step's overlapping pairs, sorted. Exits of ended pairs are queued before
  // enters of new ones, so a body passing from one volume into the next leaves first.
  void update(std::vector<TriggerPair> now);
  // A collider leaves the simulation: its pairs end, and only the other side hears of it.
  void removed(Collider& gone);
  void deliver();
  std::size_t overlapCount() const { return overlaps_.size(); }
  const std::vector<TriggerPair>& overlaps() const { return overlaps_; }

 private:
  struct Call {
    bool enter = true;
    std::shared_ptr<Collider> receiver;
    std::uint64_t receiverId = 0;  // the receiver must still be simulated under this id
    std::shared_ptr<Collider> other;
    std::shared_ptr<Object> otherObject;  // a destroyed other stays readable until delivered
  };
  void queue(bool enter, Collider& receiver, Collider& other);
  static void dispatch(const Call& call);

  std::vector<TriggerPair> overlaps_;
  std::vector<Call> calls_;
  bool delivering_ = false;
};

}  // namespace engine
