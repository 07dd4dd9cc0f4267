// The channel subscriptions one owner made, removed together: after the owning component's
// onDisable or onDestroy hook when tied to it, or else when the list itself goes.
//
//   Subscriptions subscriptions_{*this, engine::Until::Destroy};
//   void LevelManager::onStart() { subscriptions_.subscribe<&LevelManager::ShowWinPanel>(GameAction::LevelWon, this); }
#pragma once

#include "engine/core/ending.h"
#include "engine/core/handle.h"
#include "spellstride/core/Channel.h"

#include <cstddef>
#include <memory>
#include <vector>

class Subscriptions final : public engine::Ending {
 public:
  Subscriptions() = default;
  Subscriptions(engine::Component& owner, engine::Until until) : Ending(owner, until) {}
  ~Subscriptions() override { clear(); }

  template <auto Handler, class... Args, class C>
  void subscribe(Channel<Args...>& channel, C* subscriber) {
    channel.template subscribe<Handler>(subscriber);
    entries_.push_back({&channel, subscriber, &remove<Handler, C, Args...>, {}, false});
  }

  // A channel that lives in a component: once that component's memory is gone there is
  // nothing left to remove from.
  template <auto Handler, class Owner, class... Args, class C>
  void subscribe(const engine::Ref<Owner>& owner, Channel<Args...> Owner::*channel, C* subscriber) {
    Channel<Args...>& target = (*owner).*channel;
    target.template subscribe<Handler>(subscriber);
    entries_.push_back({&target, subscriber, &remove<Handler, C, Args...>, owner.weak(), true});
  }

  // Removes one subscription of this list ahead of the others, as a handler leaving on its
  // own does; one the list does not hold changes nothing.
  template <auto Handler, class... Args, class C>
  void unsubscribe(Channel<Args...>& channel, C* subscriber) {
    const auto wanted = &remove<Handler, C, Args...>;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
      if (it->channel == &channel && it->subscriber == subscriber && it->remove == wanted) {
        const Entry entry = *it;
        entries_.erase(std::next(it).base());
        removeFromChannel(entry);
        return;
      }
  }

  // Removes every subscription, in the order they were made.
  void clear();

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  struct Entry {
    void* channel;
    void* subscriber;
    void (*remove)(void* channel, void* subscriber);
    std::weak_ptr<const void> channelOwner;
    bool owned;  // the channel lives in channelOwner
  };

  template <auto Handler, class C, class... Args>
  static void remove(void* channel, void* subscriber) {
    static_cast<Channel<Args...>*>(channel)->template unsubscribe<Handler>(static_cast<C*>(subscriber));
  }

  static void removeFromChannel(const Entry& entry);
  void end() override { clear(); }

  std::vector<Entry> entries_;
};
