// What the player did this frame: pointer, first touch and keys, as one input source reported it.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Key { Space, G, H, Escape, Enter, Backspace, P };

// "Space", "G", ...: the names files use for keys, and back.
std::string_view keyName(Key key);
std::optional<Key> keyNamed(std::string_view name);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Desktop builds follow the game's mouse rules, touch devices its touch rules.
enum class InputPlatform { Desktop, Touch };

struct Touch {
  glm::vec2 position{0.0f};
  TouchPhase phase = TouchPhase::Ended;
};

struct InputState {
  InputPlatform platform = InputPlatform::Desktop;
  bool pointerHeld = false;
  bool pointerPressed = false;      // went down this frame
  bool pointerReleased = false;     // went up this frame
  glm::vec2 pointerPosition{0.0f};  // screen pixels, origin bottom left
  int touchCount = 0;
  Touch touch0;
  std::vector<Key> keysDown;  // keys that went down this frame
  std::string typedText;      // characters typed this frame

  bool keyDown(Key key) const;
};

// The most keys and typed bytes one frame takes; the rest waits for the next frame, so a
// stalled frame or a long paste loses nothing and one frame's input stays small.
inline constexpr std::size_t kMaxFrameKeys = 16;
inline constexpr std::size_t kMaxFrameText = 1024;

// Keys and text gathered between frames, handed to each frame at most its share.
class KeyQueue {
 public:
  void key(Key key) { keys_.push_back(key); }
  void text(std::string_view text) { text_ += text; }
  // Sets the frame's keys and text: the text first, at most kMaxFrameText bytes ending on a
  // whole character; the keys (at most kMaxFrameKeys) only once all the text is through, so
  // text typed before a Backspace still reaches its field first.
  void take(InputState& state);
  bool empty() const { return keys_.empty() && text_.empty(); }

 private:
  std::deque<Key> keys_;
  std::string text_;
};

// Something that fills the input state once per frame: scripted, a window, a browser.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void sample(InputState& state, std::int64_t frame) = 0;
};

// Pointer state → first-touch state, so every source gets the touch rules for free.
void deriveTouch(InputState& state, bool wasHeld, glm::vec2 previousPosition);

// Input for tests and bots: events queued now take effect at the next frame's sampling,
// or at a chosen frame number.
class ScriptedInput : public InputSource {
 public:
  enum class Kind { Press, Move, Release, KeyDown, Text };
  struct Event {
    std::int64_t frame = -1;  // -1: the next frame sampled
    Kind kind = Kind::Move;
    glm::vec2 position{0.0f};
    Key key = Key::Space;
    std::string text;
  };

  void press(glm::vec2 position) { push(event(Kind::Press, position)); }
  void moveTo(glm::vec2 position) { push(event(Kind::Move, position)); }
  void release() { push(event(Kind::Release, lastQueued_)); }
  void keyDown(Key key) {
    Event e = event(Kind::KeyDown, lastQueued_);
    e.key = key;
    push(std::move(e));
  }
  void type(std::string text) {
    Event e = event(Kind::Text, lastQueued_);
    e.text = std::move(text);
    push(std::move(e));
  }
  void at(std::int64_t frame, Event event);

  bool idle() const { return queue_.empty() && typed_.empty(); }
  void sample(InputState& state, std::int64_t frame) override;

 private:
  static Event event(Kind kind, glm::vec2 position) {
    Event e;
    e.kind = kind;
    e.position = position;
    return e;
  }
  void push(Event event);
  void apply(const Event& event, InputState& state);

  std::deque<Event> queue_;
  KeyQueue typed_;
  glm::vec2 lastQueued_{0.0f};
  bool held_ = false;
};

}  // namespace engine
