// The data directory in the browser: a folder backed by IndexedDB, read in before the game
// starts and written back after every save, so progress outlives the page. When IndexedDB is
// blocked or full the folder stays in memory: the game plays on and the page says so.
// The glyph templates (an asset the authoring scene rewrites) are kept there too.
#pragma once

#include <filesystem>

namespace web {

class BrowserStorage {
 public:
  static constexpr const char* kDataDirectory = "/data";
  // The assets' templates file, and its kept copy in the data directory.
  static constexpr const char* kTemplatesAsset = "/assets/Resources/GesturesData.json";
  static constexpr const char* kKeptTemplates = "/data/GesturesData.json";
  enum class State { Loading, Ready, Blocked };

  BrowserStorage() = default;
  ~BrowserStorage();
  BrowserStorage(const BrowserStorage&) = delete;
  BrowserStorage& operator=(const BrowserStorage&) = delete;

  // Mounts the folder, starts reading IndexedDB and makes it the engine's data directory.
  void mount();
  State state() const;
  // Before the game starts: templates saved in an earlier visit replace the shipped ones.
  void restoreTemplates() const;
  // Once a frame: writes the folder back to IndexedDB when a save completed since last time.
  void syncAfterWrites();

 private:
  // Copies the templates asset into the data directory when it changed there.
  void keepTemplates() const;

  bool written_ = false;
};

}  // namespace web
