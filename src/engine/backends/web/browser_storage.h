// The data directory in the browser: a folder backed by IndexedDB, read in before the game
// starts and written back after every save, so progress outlives the page. When IndexedDB is
// blocked or full the folder stays in memory: the game plays on and the page says so.
#pragma once

#include <functional>

namespace web {

class BrowserStorage {
 public:
  static constexpr const char* kDataDirectory = "/data";
  enum class State { Loading, Ready, Blocked };

  BrowserStorage() = default;
  ~BrowserStorage();
  BrowserStorage(const BrowserStorage&) = delete;
  BrowserStorage& operator=(const BrowserStorage&) = delete;

  // Mounts the folder, starts reading IndexedDB and makes it the engine's data directory.
  void mount();
  State state() const;
  // Once a frame: writes the folder back to IndexedDB when a save completed since last time,
  // after `beforeSync` has put into it what else is worth keeping.
  void syncAfterWrites(const std::function<void()>& beforeSync);

 private:
  bool written_ = false;
};

}  // namespace web
