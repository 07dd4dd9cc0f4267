// The one run loop every host drives but the replay, which ends with its file: it steps the
// world once a frame at the time step its clock gives, holds the game still while the app is
// paused, counts the frames (`--frames N`), ends when asked and quits the app. Hosts choose the
// back ends and hang their per-frame work on its hooks; a native host calls `run`, the browser
// calls `tick` once per animation frame.
//
// One pass of `tick`:
//   1. `events` (a window's events; may pause, or ask to end)
//   2. paused: `whilePaused` and no step
//   3. the time step from the clock                    <- FrameClock::next
//   4. `beforeStep` (the screen's shape, the bot's hand)
//   5. World::step, which first samples the input     <- InputSource::sample
//      and draws in its render stage
//   6. the frame counted, then `afterStep` (pictures, pacing, the page's bookkeeping)
#pragma once

#include <functional>

namespace engine {

class FrameClock;
class InputSource;
class World;

class RunLoop {
 public:
  struct Hooks {
    std::function<void()> events;
    std::function<void()> whilePaused;
    std::function<void()> beforeStep;
    std::function<void()> afterStep;
    std::function<bool()> stopRequested;            // the host's own reason to end (a closed window)
    std::function<void(bool paused)> pauseChanged;  // after the game heard a real change
  };

  // `input` (null: none) is the world's input source while the loop lives; the clock and the
  // input must outlive the loop.
  RunLoop(World& world, FrameClock& clock, InputSource* input);
  ~RunLoop();
  RunLoop(const RunLoop&) = delete;
  RunLoop& operator=(const RunLoop&) = delete;

  Hooks& hooks() { return hooks_; }
  // Ends after `frames` stepped frames; negative: no limit.
  void setFrameLimit(long frames) { limit_ = frames; }
  // Ctrl-C in the terminal (or a polite kill, or the terminal closed) ends `run` as closing the window does, so the
  // game still saves on its way out.
  void stopOnSignals(bool stop) { stopOnSignals_ = stop; }

  // The app sent to the background and back, as on a phone: the game hears both, and stands
  // still in between; the time away is not game time.
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  // Ends the loop before its next frame; a content line under --strict (log::setStrict) does too.
  void stop() { stopped_ = true; }
  bool ended() const;

  // One pass; false, doing nothing, once the loop has ended.
  bool tick();
  // Passes until the loop ends.
  void run();
  // The app quits: the game's quit-time work (saving progress), then the world is emptied.
  void quit();

  // Frames stepped so far; paused passes do not count.
  long frames() const { return frames_; }

 private:
  World& world_;
  FrameClock& clock_;
  Hooks hooks_;
  long limit_ = -1;
  long frames_ = 0;
  bool paused_ = false;
  bool stopped_ = false;
  bool stopOnSignals_ = false;
};

}  // namespace engine
