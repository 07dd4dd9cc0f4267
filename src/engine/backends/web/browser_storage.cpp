// IDBFS under the engine's storage: the page's Module.onStorageProblem hears of every failure.
#include "engine/backends/web/browser_storage.h"

#include "engine/storage/data_dir.h"
#include "engine/storage/file_store.h"

#include <emscripten.h>

namespace {

// Module.spellstrideStorage: 0 loading, 1 ready, 2 blocked (then the folder is memory only).
EM_JS(void, web_storage_mount, (const char* dir), {
  const path = UTF8ToString(dir);
  const problem = function(what, err) {
    Module.spellstrideStorage = 2;
    const text = what + ": " + (err && err.message ? err.message : String(err));
    if (Module.onStorageProblem) Module.onStorageProblem(text);
  };
  Module.spellstrideStorage = 0;
  try { FS.mkdir(path); } catch (e) {}
  try {
    if (typeof indexedDB === "undefined" || !indexedDB) throw new Error("IndexedDB is not available");
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    problem("storage blocked", e);
    return;
  }
  FS.syncfs(true, function(err) {
    if (err) problem("storage blocked", err);
    else Module.spellstrideStorage = 1;
  });
});

EM_JS(int, web_storage_state, (), { return Module.spellstrideStorage || 0; });

// One write-back at a time; a save during one is written by a second pass after it.
EM_JS(void, web_storage_push, (), {
  if (Module.spellstrideStorage !== 1) return;
  if (Module.spellstrideSyncing) { Module.spellstrideSyncAgain = true; return; }
  const push = function() {
    Module.spellstrideSyncing = true;
    Module.spellstrideSyncAgain = false;
    FS.syncfs(false, function(err) {
      Module.spellstrideSyncing = false;
      if (err) {
        const text = "storage full or blocked: " + (err && err.message ? err.message : String(err));
        if (Module.onStorageProblem) Module.onStorageProblem(text);
      } else if (Module.onStorageSynced) {
        Module.onStorageSynced();
      }
      if (Module.spellstrideSyncAgain) push();
    });
  };
  push();
});

}  // namespace

namespace web {

BrowserStorage::~BrowserStorage() { engine::setWriteStageHook({}); }

void BrowserStorage::mount() {
  web_storage_mount(kDataDirectory);
  engine::setDataDirectory(kDataDirectory);
  // The file is in place once renamed over the old one: that is when it is worth keeping.
  engine::setWriteStageHook([this](engine::WriteStage stage) {
    if (stage == engine::WriteStage::Renamed) written_ = true;
  });
}

BrowserStorage::State BrowserStorage::state() const {
  switch (web_storage_state()) {
    case 1: return State::Ready;
    case 2: return State::Blocked;
    default: return State::Loading;
  }
}

void BrowserStorage::syncAfterWrites(const std::function<void()>& beforeSync) {
  if (!written_) return;
  if (beforeSync) beforeSync();
  // What `beforeSync` wrote goes with this pass.
  written_ = false;
  web_storage_push();
}

}  // namespace web
