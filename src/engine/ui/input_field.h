// A one-line text field. A click focuses it; while focused it takes the characters typed each
// frame (control characters are dropped), then each Backspace removes the last character and
// Enter or Escape ends the edit. A press anywhere else ends the edit too; ending fires onEndEdit.
// onValueChanged fires once for each frame in which the text changed.
#pragma once

#include "engine/core/event_list.h"
#include "engine/ui/selectable.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct InputState;
class Text;

class InputField : public Selectable {
 public:
  using TextListener = std::function<void(const std::string&)>;

  Ref<Text> textComponent;   // shows the text
  Ref<Graphic> placeholder;  // shown only while the text is empty
  int characterLimit = 0;    // 0 = no limit; counted in characters, not bytes
  EventList onValueChanged;
  EventList onEndEdit;

  const std::string& text() const { return text_; }
  // Cut to characterLimit; fires onValueChanged when the text changes.
  void setText(const std::string& text);
  void setTextWithoutNotify(const std::string& text);
  void addValueChangedListener(TextListener listener) { valueListeners_.push_back(std::move(listener)); }
  void addEndEditListener(TextListener listener) { endEditListeners_.push_back(std::move(listener)); }

  bool isFocused() const;
  void activateInputField();
  void deactivateInputField();

  // Called by the event system: this frame's typing while focused, and the end of an edit.
  void receive(const InputState& input);
  void endEdit();

  void onPointerClick(glm::vec2 screen) override;
  void onStart() override { setTextWithoutNotify(text_); }
  void onDisable() override;

  static void reflect(Fields<InputField>& f);

 private:
  void refreshDisplay();
  std::string limited(const std::string& text) const;

  std::string text_;
  std::vector<TextListener> valueListeners_;
  std::vector<TextListener> endEditListeners_;
};

}  // namespace engine
