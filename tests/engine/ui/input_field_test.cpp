// Text fields: focus by click, typing into the focused field only, editing keys and end of edit.
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

#include <vector>

namespace {

using engine::InputField;
using engine::Key;

// Clicks into two text fields and sends scripted text and keys, to check which field takes them
// and when listeners hear of it. Only the first field has listeners, which record each changed
// text and each finished edit in order. Focus has to come first: a test clicks the field, then
// types, and each helper queues its input and steps one frame so that the field can consume it.
struct InputFieldTest : ui_test::UiFixture {
  InputField& name = control<InputField>("Name", {100, 1000, 400, 60});
  InputField& other = control<InputField>("Other", {100, 800, 400, 60});
  std::vector<std::string> ended;
  std::vector<std::string> changes;

  InputFieldTest() {
    name.addEndEditListener([this](const std::string& t) { ended.push_back(t); });
    name.addValueChangedListener([this](const std::string& t) { changes.push_back(t); });
  }
  void type(const std::string& text) {
    input.type(text);
    step();
  }
  void key(Key k) {
    input.keyDown(k);
    step();
  }
};

TEST_F(InputFieldTest, TypingGoesToTheFocusedFieldOnly) {
  // No field has focus yet, so this text must vanish and not wait for the click that follows.
  type("lost");
  EXPECT_EQ(name.text(), "");
  click({200, 1030});
  EXPECT_TRUE(name.isFocused());
  type("zig");
  type("zag");
  EXPECT_EQ(name.text(), "zigzag");
  EXPECT_EQ(other.text(), "");
  // One notification per frame of typing, each carrying the whole text and not just the new part.
  EXPECT_EQ(changes, (std::vector<std::string>{"zig", "zigzag"}));

  click({200, 830});
  EXPECT_EQ(ended, std::vector<std::string>{"zigzag"}) << "focus moving away ends the edit";
  type("o");
  EXPECT_EQ(other.text(), "o");
  EXPECT_EQ(name.text(), "zigzag");
}

TEST_F(InputFieldTest, BackspaceRemovesWholeCharactersAndEnterEndsTheEdit) {
  click({200, 1030});
  type("caf\xC3\xA9\t!");  // a two-byte letter, and a tab that is no text
  EXPECT_EQ(name.text(), "caf\xC3\xA9!");
  key(Key::Backspace);
  // The first press removes the exclamation mark, the second both bytes of the accented letter;
  // removing one byte would leave broken UTF-8.
  key(Key::Backspace);
  EXPECT_EQ(name.text(), "caf");
  key(Key::Enter);
  EXPECT_FALSE(name.isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"caf"});
  type("x");
  EXPECT_EQ(name.text(), "caf");

  click({200, 1030});
  click({900, 100});  // a press on nothing at all
  EXPECT_FALSE(name.isFocused());
  // The second edit changed nothing, yet losing focus ends it and reports it all the same.
  EXPECT_EQ(ended.size(), 2u);
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
  name.characterLimit = 3;
  click({200, 1030});
  type("\xC3\xA9\xC3\xA9xyz");
  // Five characters in seven bytes come in. The first three are kept, which take five bytes.
  EXPECT_EQ(name.text(), "\xC3\xA9\xC3\xA9x");
  name.setText("abcdef");
  // The limit also cuts text set by code.
  EXPECT_EQ(name.text(), "abc");
}

TEST_F(InputFieldTest, ShowsTheTextOrThePlaceholder) {
  auto& shown = element("Shown", {100, 1000, 400, 60}, &name.object()).addComponent<engine::Text>();
  auto& hint = element("Hint", {100, 1000, 400, 60}, &name.object()).addComponent<engine::Text>();
  hint.text = "Template name";
  name.textComponent = shown.ref<engine::Text>();
  name.placeholder = hint.ref<engine::Graphic>();
  step();
  EXPECT_TRUE(hint.enabled());
  click({200, 1030});
  type("spiral");
  EXPECT_EQ(shown.text, "spiral");
  EXPECT_FALSE(hint.enabled());
  name.setText("");
  // No frame is stepped in between: setText has to bring the placeholder back by itself.
  EXPECT_TRUE(hint.enabled());
}

TEST_F(InputFieldTest, ANonInteractableOrDisabledFieldTakesNoTyping) {
  name.interactable = false;
  click({200, 1030});
  type("a");
  EXPECT_EQ(name.text(), "");
  name.interactable = true;
  click({200, 1030});
  // The field has focus at this point, so this takes it away in the middle of an edit.
  name.setEnabled(false);
  type("a");
  EXPECT_EQ(name.text(), "");
  EXPECT_TRUE(ended.empty()) << "losing the field is not the end of an edit";
}

}  // namespace
