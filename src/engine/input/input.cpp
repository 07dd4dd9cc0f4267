// Input state helpers and the scripted source.
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {
namespace {

// Both lookups scan this table, so a Key without a row here has an empty name and cannot be read
// back from a file.
constexpr std::array<std::pair<std::string_view, Key>, 7> kKeys = {{{"Space", Key::Space},
                                                                    {"G", Key::G},
                                                                    {"H", Key::H},
                                                                    {"Escape", Key::Escape},
                                                                    {"Enter", Key::Enter},
                                                                    {"Backspace", Key::Backspace},
                                                                    {"P", Key::P}}};

// UTF-8 bytes after a character's first look like 10xxxxxx: 0xA9 passes, the lead byte 0xC3 does
// not.
bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The length of the longest start of `text`, at most `limit` bytes, that splits no UTF-8
// character; `limit` itself when the bytes there are no UTF-8.
std::size_t wholeCharacters(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  std::size_t cut = limit;
  // text[cut] is the first byte left out. With a limit of 1024 and a two-byte character at 1023
  // and 1024, the cut moves back to 1023. Three steps are enough, as a UTF-8 character has at most
  // four bytes.
  for (int back = 0; back < 3 && cut > 0 && continuesCharacter(text[cut]); ++back) --cut;
  return continuesCharacter(text[cut]) ? limit : cut;
}

}  // namespace

std::string_view keyName(Key key) {
  for (const auto& [name, k] : kKeys)
    if (k == key) return name;
  return "";
}

std::optional<Key> keyNamed(std::string_view name) {
  for (const auto& [n, key] : kKeys)
    if (n == name) return key;
  return std::nullopt;
}

bool InputState::keyDown(Key key) const { return std::find(keysDown.begin(), keysDown.end(), key) != keysDown.end(); }

// wasHeld and previousPosition describe the pointer before this frame's events. The frame of the
// release still counts one touch, so the game can see Ended before the count drops to 0.
void deriveTouch(InputState& state, bool wasHeld, glm::vec2 previousPosition) {
  state.touch0.position = state.pointerPosition;
  if (state.pointerHeld || state.pointerReleased) {
    state.touchCount = 1;
    if (state.pointerPressed && !wasHeld)
      state.touch0.phase = TouchPhase::Began;
    else if (state.pointerReleased)
      state.touch0.phase = TouchPhase::Ended;
    else if (state.pointerPosition != previousPosition)
      state.touch0.phase = TouchPhase::Moved;
    else
      state.touch0.phase = TouchPhase::Stationary;
  } else {
    state.touchCount = 0;
  }
  // Mouse rules know no touches.
  if (state.platform == InputPlatform::Desktop) state.touchCount = 0;
}

void KeyQueue::take(InputState& state) {
  const std::size_t cut = wholeCharacters(text_, kMaxFrameText);
  state.typedText = text_.substr(0, cut);
  text_.erase(0, cut);
  state.keysDown.clear();
  // While text is left over the keys stay queued: 1500 typed ASCII bytes and a Backspace give 1024
  // bytes, then 476 bytes with the Backspace.
  if (!text_.empty()) return;
  const std::size_t count = std::min(keys_.size(), kMaxFrameKeys);
  state.keysDown.assign(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(count));
  keys_.erase(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(count));
}

void ScriptedInput::push(Event event) {
  if (event.kind == Kind::Press || event.kind == Kind::Move) lastQueued_ = event.position;
  if (event.kind == Kind::Press) held_ = true;
  if (event.kind == Kind::Release) held_ = false;
  queue_.push_back(std::move(event));
}

void ScriptedInput::at(std::int64_t frame, Event event) {
  event.frame = frame;
  // In a queue ordered by frame, upper_bound places the event after those due at the same frame,
  // so they take effect in call order.
  auto pos = std::upper_bound(queue_.begin(), queue_.end(), frame,
                              [](std::int64_t f, const Event& e) { return e.frame >= 0 && f < e.frame; });
  queue_.insert(pos, std::move(event));
}

void ScriptedInput::apply(const Event& event, InputState& state) {
  switch (event.kind) {
    case Kind::Press:
      state.pointerPosition = event.position;
      // A second press while the pointer is held moves it but is no new press; likewise a release
      // counts only if it was held.
      if (!state.pointerHeld) state.pointerPressed = true;
      state.pointerHeld = true;
      break;
    case Kind::Move: state.pointerPosition = event.position; break;
    case Kind::Release:
      if (state.pointerHeld) state.pointerReleased = true;
      state.pointerHeld = false;
      break;
    case Kind::KeyDown: typed_.key(event.key); break;
    case Kind::Text: typed_.text(event.text); break;
  }
}

void ScriptedInput::sample(InputState& state, std::int64_t frame) {
  // Taken before any event is applied, since deriveTouch() compares the frame with the one before.
  const bool wasHeld = state.pointerHeld;
  const glm::vec2 previous = state.pointerPosition;
  state.pointerPressed = false;
  state.pointerReleased = false;
  // One pointer transition per frame, so a press and a release queued together
  // still show the finger down for a frame, as a real finger would.
  bool transitioned = false;
  while (!queue_.empty()) {
    const Event& next = queue_.front();
    // An event due later also holds back whatever is queued behind it.
    if (next.frame >= 0 && next.frame > frame) break;
    const bool isTransition = next.kind == Kind::Press || next.kind == Kind::Release;
    if (isTransition && transitioned) break;
    // A move after a release waits a frame, so the touch ends where the finger left the screen.
    if (next.kind == Kind::Move && transitioned && state.pointerReleased) break;
    transitioned = transitioned || isTransition;
    apply(next, state);
    queue_.pop_front();
  }
  // Called even with no new event, to hand out text and keys that earlier frames left over.
  typed_.take(state);
  deriveTouch(state, wasHeld, previous);
}

}  // namespace engine
