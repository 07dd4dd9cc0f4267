// A process-wide, ordered list of (subscriber, handler) pairs with a typed payload.
//
//   GameAction::LevelWon.subscribe<&LevelManager::ShowWinPanel>(this);
//   GameAction::LevelWon.publish();
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

template <class... Args>
class Channel {
 public:
  template <auto Handler, class C>
  void subscribe(C* subscriber) {
    mutableList().push_back({subscriber, &call<C, Handler>});
  }

  // Removes the last pair equal to (subscriber, Handler); an absent pair changes nothing.
  template <auto Handler, class C>
  void unsubscribe(C* subscriber) {
    auto& list = mutableList();
    const Subscription wanted{subscriber, &call<C, Handler>};
    for (auto it = list.rbegin(); it != list.rend(); ++it)
      if (*it == wanted) {
        list.erase(std::next(it).base());
        return;
      }
  }

  // Calls the list as it stood when the publication began; changes made by
  // handlers take effect from the next publication.
  void publish(Args... args) const {
    const auto snapshot = list_;
    if (!snapshot || snapshot->empty()) return;
    for (const auto& s : *snapshot) s.invoke(s.subscriber, args...);
  }

  std::size_t count() const { return list_ ? list_->size() : 0; }
  bool empty() const { return count() == 0; }

 private:
  struct Subscription {
    void* subscriber;
    void (*invoke)(void*, Args...);
    bool operator==(const Subscription&) const = default;
  };

  template <class C, auto Handler>
  static void call(void* subscriber, Args... args) {
    (static_cast<C*>(subscriber)->*Handler)(args...);
  }

  // Copy on write: a running publication keeps the list it started with.
  std::vector<Subscription>& mutableList() {
    if (!list_)
      list_ = std::make_shared<std::vector<Subscription>>();
    else if (list_.use_count() > 1)
      list_ = std::make_shared<std::vector<Subscription>>(*list_);
    return *list_;
  }

  std::shared_ptr<std::vector<Subscription>> list_;
};
