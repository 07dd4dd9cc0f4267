// The browser host: the game on a WebGL 2 canvas, stepped once per animation frame with the
// time that passed, played with a finger (or a mouse on a desktop browser). The boot scene
// starts once the saved data has been read from IndexedDB.
#pragma once

#include "web/analytics_console.h"
#include "web/kept_templates.h"
#include "engine/backends/web/browser_input.h"
#include "engine/backends/web/browser_storage.h"
#include "engine/backends/web/canvas.h"

#include <emscripten/html5.h>

#include <memory>
#include <sstream>
#include <string>

namespace engine {
class ElapsedClock;
class InputRecorder;
class RunLoop;
class World;
}  // namespace engine

namespace web {

class WebHost {
 public:
  static constexpr const char* kCanvas = "#canvas";

  // `scene`: the scene to open (a path under assets/ or a name); the boot scene when empty.
  // `record`: the session is recorded from its start (engine/input/session_file.h).
  WebHost(std::string scene, bool record);
  ~WebHost();
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  // Hands the page's frames to the game; returns only to unwind main.
  void run();
  // Quits the game as leaving the page does: quit hooks run (saving what they save), the world
  // goes, and the data directory is handed to IndexedDB.
  void quit();
  // The running world, null before the boot scene loads (the page's test hooks read it).
  engine::World* world() const { return world_.get(); }
  long frames() const;
  // The session so far as a whole recording, end line included; empty when not recording.
  std::string recording() const;

 private:
  static void frameThunk(void* self);
  static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  static const char* onUnload(int type, const void* event, void* self);
  void frame();
  // Hidden or held sideways, the app is paused: the game stands still until both are over.
  void followPause();
  // Each scene load, told to the page once its first frame is drawn.
  void reportSceneStart();
  // What the game saved, and the player's templates, handed to IndexedDB.
  void keepWrites();
  void startGame();
  void endGame();
  void followCanvasShape();
  void startRecording();

  std::string scene_;
  BrowserStorage storage_;
  KeptTemplates templates_;
  AnalyticsConsole analytics_;
  // Before the world: the world's renderer draws into it until the world goes.
  std::unique_ptr<Canvas> canvas_;
  std::unique_ptr<BrowserInput> input_;
  std::unique_ptr<engine::World> world_;
  bool hidden_ = false;
  int reportedScene_ = 0;  // the id of the scene the page last heard of
  bool record_ = false;
  std::ostringstream recordText_;
  std::unique_ptr<engine::InputRecorder> recorder_;  // after the world, which it reads
  std::unique_ptr<engine::ElapsedClock> clock_;
  std::unique_ptr<engine::RunLoop> loop_;  // last: it reads its input from the recorder
};

}  // namespace web
