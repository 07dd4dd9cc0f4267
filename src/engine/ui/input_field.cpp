// Text editing of the focused field; UTF-8 aware so a Backspace never splits a character.
#include "engine/ui/input_field.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// Holds the edited text and sends typed and programmatic changes down one path: cut to the limit,
// compare with the stored string, refresh the display, then notify. receive gathers a frame's
// typing into a single setText call, which is why several keystrokes give one notification. Focus
// itself is kept by the EventSystem service; the methods here only ask it. Character handling
// rests on UTF-8 bytes of the form 10xxxxxx continuing a character, so any other byte starts one.
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Pops the continuation bytes, then the byte that started the character: "é" (C3 A9) goes in one
// call. An empty string stays empty.
void dropLastCharacter(std::string& s) {
  while (!s.empty() && continuationByte(s.back())) s.pop_back();
  if (!s.empty()) s.pop_back();
}

// Everything below space, and DEL, is a key rather than text.
std::string printable(const std::string& typed) {
  std::string out;
  for (char c : typed)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
  return out;
}

}  // namespace

// Stops at the first byte of the character that would exceed the limit, so the cut falls between
// characters: limit 2 on "aéb" keeps the three bytes of "aé".
std::string InputField::limited(const std::string& text) const {
  if (characterLimit <= 0) return text;
  std::string out;
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!continuationByte(text[i]) && ++count > static_cast<std::size_t>(characterLimit)) break;
    out += text[i];
  }
  return out;
}

void InputField::setTextWithoutNotify(const std::string& text) {
  text_ = limited(text);
  refreshDisplay();
}

void InputField::setText(const std::string& text) {
  const std::string next = limited(text);
  // Compared after the cut, so typing into a full field notifies nobody.
  if (next == text_) return;
  setTextWithoutNotify(next);
  onValueChanged.invoke();
  // Iterates over a copy, because a listener that adds another listener could reallocate the
  // vector.
  for (const auto& listener : std::vector(valueListeners_)) listener(text_);
}

void InputField::refreshDisplay() {
  if (Text* shown = textComponent.get()) shown->text = text_;
  if (Graphic* hint = placeholder.get()) hint->setEnabled(text_.empty());
}

bool InputField::isFocused() const { return world().service<EventSystem>().focused() == this; }

void InputField::activateInputField() {
  if (isInteractable()) world().service<EventSystem>().focus(this);
}

void InputField::deactivateInputField() {
  if (isFocused()) world().service<EventSystem>().focus(nullptr);
}

void InputField::receive(const InputState& input) {
  // The limit applies before Backspace: with limit 3, "abc" plus a typed "d" and a Backspace in
  // one frame ends as "ab".
  std::string next = limited(text_ + printable(input.typedText));
  for (Key key : input.keysDown)
    if (key == Key::Backspace) dropLastCharacter(next);
  setText(next);
  // Comes after setText so that whoever handles the end of the edit sees this frame's typing.
  if (input.keyDown(Key::Enter) || input.keyDown(Key::Escape)) deactivateInputField();
}

void InputField::endEdit() {
  onEndEdit.invoke();
  for (const auto& listener : std::vector(endEditListeners_)) listener(text_);
}

void InputField::onPointerClick(glm::vec2) { activateInputField(); }

void InputField::onDisable() {
  world().service<EventSystem>().forget(*this);
  Selectable::onDisable();
}

void InputField::reflect(Fields<InputField>& f) {
  reflectSelectable(f);
  // Bound directly to text_, bypassing the limit and the display; onStart applies both.
  f.field("text", &InputField::text_);
  f.field("textComponent", &InputField::textComponent);
  f.field("placeholder", &InputField::placeholder);
  f.field("characterLimit", &InputField::characterLimit);
  f.field("onValueChanged", &InputField::onValueChanged);
  f.field("onEndEdit", &InputField::onEndEdit);
}

}  // namespace engine
