// The window's geometry and events as the game's input: the letterbox both ways, clicks
// quicker than a frame, keys and typed text.
#include <gtest/gtest.h>

#include "engine/backends/glfw/letterbox.h"
#include "engine/backends/glfw/window_input.h"

#include <GLFW/glfw3.h>

namespace {

using engine::InputState;
using engine::Key;
using engine::Letterbox;
using engine::Rect;

TEST(Letterbox, KeepsThePicturesAspectCentredInAnyWindow) {
  struct Case {
    glm::ivec2 window;
    Rect expected;
  };
  // The picture is scaled to the tighter side and centred. In 800 x 600 the height decides: 600 /
  // 1920 * 1080 = 337.5, rounded to 338, leaving (800 - 338) / 2 = 231 on the left. In 540 x 1200
  // the width decides: the picture is 960 high with 120 above and below.
  const Case cases[] = {
      {{540, 960}, {0, 0, 540, 960}},     // the phone shape: no bars
      {{800, 600}, {231, 0, 338, 600}},   // wide: bars left and right
      {{540, 1200}, {0, 120, 540, 960}},  // taller than a phone: bars above and below
      {{1, 1}, {0, 0, 1, 1}},             // never a picture of no pixels
      {{0, 600}, {0, 0, 0, 0}},           // a minimised window
  };
  for (const Case& c : cases)
    EXPECT_EQ(Letterbox::fit(c.window, {1080, 1920}).viewport(), c.expected) << c.window.x << " x " << c.window.y;
}

TEST(Letterbox, WindowPointsMapToPicturePixelsAndTheBarsToItsEdges) {
  const Letterbox box = Letterbox::fit({800, 600}, {1080, 1920});  // picture at x 231..569
  EXPECT_EQ(box.toPicture({231, 0}), glm::vec2(0, 0));
  EXPECT_EQ(box.toPicture({569, 600}), glm::vec2(1080, 1920));
  // The window's centre is the picture's centre: 169 / 338 * 1080 = 540. The division is done in
  // floats, hence the tolerance.
  EXPECT_NEAR(box.toPicture({400, 300}).x, (400.0f - 231.0f) / 338.0f * 1080.0f, 1e-3f);
  // Points outside the picture are clamped axis by axis. Here x lies in the left bar and becomes
  // 0; the next point is past the right edge and below the window, so both axes stop at their
  // maximum.
  EXPECT_EQ(box.toPicture({10, 300}).x, 0.0f);
  EXPECT_EQ(box.toPicture({790, 700}), glm::vec2(1080, 1920));
}

class WindowInputTest : public ::testing::Test {
 protected:
  // A 540 x 960 window on a screen of twice the density: framebuffer 1080 x 1920.
  void SetUp() override { input_.setGeometry({540, 960}, {1080, 1920}, {1080, 1920}); }
  // Plays one game frame. The same state_ is passed in each time, so sample itself must drop what
  // lasted only one frame, such as a press. The caller gets a copy, which later frames do not
  // change.
  InputState next() {
    input_.sample(state_, frame_++);
    return state_;
  }
  engine::WindowInput input_;
  InputState state_;
  std::int64_t frame_ = 1;
};

TEST_F(WindowInputTest, ThePointerIsInScreenPixelsFromTheBottomLeft) {
  // Across, 135 / 540 * 1080 = 270. Down, 240 / 960 * 1920 = 480, and as the game counts y from
  // the bottom, that becomes 1920 - 480 = 1440.
  input_.cursorMoved(135.0, 240.0);  // a quarter across, a quarter down
  const InputState s = next();
  EXPECT_EQ(s.pointerPosition, glm::vec2(270, 1440));
  EXPECT_EQ(s.platform, engine::InputPlatform::Desktop);
}

// Press and release both arrive before the first sample, so the release has to wait for the next
// frame or the game would miss the click. Each frame reports the position of its own event: (100,
// 100) gives (200, 1920 - 200), and (300, 500) gives (600, 1920 - 1000).
TEST_F(WindowInputTest, AClickWithinOneFrameIsHeldForOneFrameThenReleased) {
  input_.cursorMoved(100, 100);
  input_.mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
  input_.cursorMoved(300, 500);
  input_.mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
  InputState s = next();
  EXPECT_TRUE(s.pointerPressed);
  EXPECT_TRUE(s.pointerHeld);
  EXPECT_EQ(s.pointerPosition, glm::vec2(200, 1720)) << "the press lands where it happened";
  EXPECT_EQ(s.touchCount, 0) << "mouse rules know no touches";
  s = next();
  EXPECT_TRUE(s.pointerReleased);
  EXPECT_FALSE(s.pointerHeld);
  EXPECT_FALSE(s.pointerPressed);
  EXPECT_EQ(s.pointerPosition, glm::vec2(600, 920));
  s = next();
  EXPECT_FALSE(s.pointerReleased);
}

TEST_F(WindowInputTest, OnlyTheLeftButtonIsThePointerRepeatsDoNotPressAgainAndLostFocusLetsGo) {
  input_.mouseButton(GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS);
  EXPECT_FALSE(next().pointerHeld);
  input_.mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
  // A second press with no release between must not count as a new click; the frames below see one
  // press, then only a hold.
  input_.mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
  EXPECT_TRUE(next().pointerPressed);
  InputState s = next();
  EXPECT_TRUE(s.pointerHeld);
  EXPECT_FALSE(s.pointerPressed);
  input_.focusLost();
  s = next();
  EXPECT_TRUE(s.pointerReleased) << "a drag ends when the window loses focus";
  // Nothing is held by now, so losing focus again must not produce a second release.
  input_.focusLost();
  EXPECT_FALSE(next().pointerReleased);
}

TEST_F(WindowInputTest, GameKeysAndTypedTextLastOneFrame) {
  input_.key(GLFW_KEY_SPACE, GLFW_PRESS);
  input_.key(GLFW_KEY_SPACE, GLFW_REPEAT);
  input_.key(GLFW_KEY_KP_ENTER, GLFW_PRESS);
  input_.key(GLFW_KEY_BACKSPACE, GLFW_PRESS);
  input_.key(GLFW_KEY_BACKSPACE, GLFW_REPEAT);
  input_.key(GLFW_KEY_Q, GLFW_PRESS);
  input_.key(GLFW_KEY_G, GLFW_RELEASE);
  // The four characters take one, two, three and four bytes in UTF-8, so each length of the
  // encoding is covered.
  for (unsigned int c : {0x46u, 0xE9u, 0x20ACu, 0x1F600u}) input_.character(c);  // F é € 😀
  InputState s = next();
  // Events keep their order. The repeat of Backspace counts as another key down while that of
  // Space does not, the keypad's Enter is the same key as the main one, and neither Q nor the
  // release of G leaves an entry.
  EXPECT_EQ(s.keysDown, (std::vector<Key>{Key::Space, Key::Enter, Key::Backspace, Key::Backspace}));
  EXPECT_EQ(s.typedText, "F\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  s = next();
  EXPECT_TRUE(s.keysDown.empty());
  EXPECT_TRUE(s.typedText.empty());
}

TEST_F(WindowInputTest, AResizedWindowMapsThroughItsNewLetterbox) {
  // Only the window and framebuffer sizes change; the picture stays 1080 x 1920. The pointer must
  // then use the new bars, 231 wide on the left, in place of the old full-window mapping.
  input_.setGeometry({800, 600}, {800, 600}, {1080, 1920});
  input_.cursorMoved(231, 0);  // the picture's top left corner
  EXPECT_EQ(next().pointerPosition, glm::vec2(0, 1920));
}

}  // namespace
