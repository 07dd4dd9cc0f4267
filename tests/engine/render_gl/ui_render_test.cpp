// The UI controls on off-screen pixels: wrapped and aligned text, drop-downs and their open
// list, the caret of a focused field, the joystick, and the fallback looks when the font or a
// texture file is missing. Skipped where no EGL display can be made.
#include <gtest/gtest.h>

#include "../../support/temp_dir.h"
#include "engine/backends/egl/egl_context.h"
#include "engine/backends/egl/egl_surface.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/frame/frame.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/offscreen_target.h"
#include "engine/render/register_render_types.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "offscreen_fixture.h"

#include <fstream>
#include <functional>

namespace {

using engine::Color32;
using engine::Object;
using engine::Rect;
using Frame = engine::EglSurface::Frame;
using Pixel = std::function<bool(Color32)>;

constexpr glm::vec4 kBlack{0, 0, 0, 1};

// All three channels must be low, so the tests' green of 0.6, which is 153 in a byte, and the mid
// grey of a placeholder are not taken for text.
bool dark(Color32 c) { return c.r < 90 && c.g < 90 && c.b < 90; }
bool magenta(Color32 c) { return c.r > 200 && c.g < 60 && c.b > 200; }
bool white(Color32 c) { return c.r > 230 && c.g > 230 && c.b > 230; }

// The bounding box of the pixels in `area` that match, empty when none do.
Rect inkBox(const Frame& f, Rect area, const Pixel& is) {
  // The limits start crossed, so the first match sets all four, and a right edge still at -1 means
  // that nothing matched.
  int x0 = f.width, y0 = f.height, x1 = -1, y1 = -1;
  for (int y = std::max(0, int(area.y)); y < std::min(f.height, int(area.y + area.height)); ++y)
    for (int x = std::max(0, int(area.x)); x < std::min(f.width, int(area.x + area.width)); ++x)
      if (is(f.at(x, y))) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) return {};
  // Both limits are pixels that matched, so the size is one more than their difference: a single
  // pixel at x 7 gives a width of 1.
  return {float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
}

int count(const Frame& f, Rect area, const Pixel& is) {
  int n = 0;
  // The area is cut to the picture, and its far edges are left out: x 150 with width 300 covers
  // 150 to 449.
  for (int y = std::max(0, int(area.y)); y < std::min(f.height, int(area.y + area.height)); ++y)
    for (int x = std::max(0, int(area.x)); x < std::min(f.width, int(area.x + area.width)); ++x) n += is(f.at(x, y));
  return n;
}

// Bands of rows with ink, from the top: one per line of text.
int inkLines(const Frame& f, Rect area) {
  int lines = 0;
  bool inLine = false;
  for (int y = int(area.y + area.height) - 1; y >= int(area.y); --y) {
    const bool ink = count(f, {area.x, float(y), area.width, 1}, dark) > 0;
    // A line is counted where ink starts after an empty row, so lines whose ink shares or touches
    // rows would count as one.
    lines += ink && !inLine;
    inLine = ink;
  }
  return lines;
}

class UiRenderTest : public test_support::OffscreenTest<> {
 protected:
  void SetUp() override {
    world_.screen() = {600, 400};
    OffscreenTest::SetUp();
    // A skip in the base SetUp returns from that function alone, so it has to be asked about here
    // before the canvas is built.
    if (IsSkipped()) return;
    Object& ui = world_.createObject("UI");
    ui.addComponent<engine::UIRect>();
    ui.addComponent<engine::Canvas>();
    canvas_ = &ui;
  }

  // A child of the canvas at a screen rectangle.
  Object& place(const std::string& name, Rect at, Object* parent = nullptr) {
    Object& o = world_.createObject(name, parent ? parent : canvas_);
    auto& rect = o.addComponent<engine::UIRect>();
    // With both anchors and the pivot at zero, the anchored position is the distance from the
    // parent's lower left corner to this rect's own, and the size delta is the full size.
    rect.setAnchorMin(glm::vec2(0.0f));
    rect.setAnchorMax(glm::vec2(0.0f));
    rect.setPivot(glm::vec2(0.0f));
    if (parent) {
      const Rect p = parent->getComponent<engine::UIRect>()->screenRect();
      // Callers give screen positions for children too. A knob at 260, 160 inside a pad at 200,
      // 100 is placed at 60, 60.
      at.x -= p.x, at.y -= p.y;
    }
    rect.setAnchoredPosition({at.x, at.y});
    rect.setSizeDelta({at.width, at.height});
    return o;
  }

  engine::Text& text(const std::string& name, Rect at, const std::string& words, engine::TextAnchor alignment,
                     Object* parent = nullptr) {
    auto& t = place(name, at, parent).addComponent<engine::Text>();
    t.text = words;
    t.fontSize = 24;
    t.alignment = alignment;
    t.color = kBlack;
    return t;
  }

  Object* canvas_ = nullptr;
};

TEST_F(UiRenderTest, TextWrapsAtSpacesInsideItsRectAndKeepsItsAlignment) {
  const Rect left{20, 100, 180, 250}, middle{210, 100, 180, 250}, right{400, 100, 180, 250};
  const std::string words = "wrap these words inside a narrow box";
  text("Left", left, words, engine::TextAnchor::UpperLeft);
  text("Middle", middle, words, engine::TextAnchor::MiddleCenter);
  text("Right", right, words, engine::TextAnchor::LowerRight);
  const Frame f = draw();
  for (const Rect& box : {left, middle, right}) {
    EXPECT_GE(inkLines(f, box), 3) << "at x " << box.x;
    // These 10 pixels also lie between neighbouring boxes: the strip at 200 to 210 before the
    // middle box would catch words running out of the left one, which ends at 200.
    EXPECT_EQ(count(f, {box.x - 10, box.y, 10, box.height}, dark), 0) << "ink left of the box at x " << box.x;
  }
  const Rect l = inkBox(f, left, dark), m = inkBox(f, middle, dark), r = inkBox(f, right, dark);
  EXPECT_LT(l.x - left.x, 4.0f);
  // Rows count upwards and the y of an ink box is its lowest row, so the text has to end more than
  // 60 above the bottom of its box.
  EXPECT_GT(l.y, left.y + 60) << "upper rows hug the top";
  EXPECT_LT(right.x + right.width - (r.x + r.width), 4.0f);
  EXPECT_LT(r.y - right.y, 12.0f) << "lower rows hug the bottom";
  EXPECT_NEAR(m.center().x, middle.center().x, 12.0f);
  EXPECT_NEAR(m.center().y, middle.center().y, 12.0f);
}

TEST_F(UiRenderTest, ADropdownShowsItsCaptionArrowAndWhenOpenItsListOverTheRest) {
  Object& box = place("Names", {150, 300, 300, 40});
  box.addComponent<engine::Image>().color = {0.9f, 0.9f, 0.9f, 1};
  auto& dropdown = box.addComponent<engine::Dropdown>();
  auto& caption = text("Caption", {160, 300, 250, 40}, "", engine::TextAnchor::MiddleLeft, &box);
  dropdown.captionText = caption.ref<engine::Text>();
  dropdown.options = {"Fireball", "Frost", "Lightning"};
  // The caption starts empty, so the Frost read below has been put there by the dropdown from its
  // option 1, counted from zero.
  dropdown.setValue(1);
  // Something later in the tree, where the list opens: the list must cover it.
  place("Below", {150, 150, 300, 150}).addComponent<engine::Image>().color = {0, 0.6f, 0, 1};
  const Frame closed = draw();
  EXPECT_EQ(caption.text, "Frost");
  EXPECT_GT(count(closed, {160, 300, 150, 40}, dark), 20) << "the caption";
  EXPECT_GT(count(closed, {405, 300, 45, 40}, dark), 10) << "the arrow";

  dropdown.show();
  const Frame open = draw();
  for (int i = 0; i < 3; ++i) {
    const Rect row = dropdown.optionRect(i);
    EXPECT_GT(count(open, {row.x, row.y + 4, 200, row.height - 8}, dark), 20) << "text of row " << i;
    // The panel behind is green at 153, so one pixel of it inside a row would mean that the list
    // has a gap or is drawn too early.
    EXPECT_EQ(count(open, row, [](Color32 c) { return c.g > 140 && c.r < 40; }), 0) << "row " << i << " is under";
  }
  const Rect chosen = dropdown.optionRect(1), other = dropdown.optionRect(0);
  // Both samples are 280 from the left of their rows, to the right of the strip searched for text,
  // so they compare the rows' backgrounds and not their letters.
  EXPECT_NE(open.at(int(chosen.x + 280), int(chosen.center().y)), open.at(int(other.x + 280), int(other.center().y)))
      << "the chosen row stands out";
  dropdown.hide();
  EXPECT_GT(count(draw(), {150, 150, 300, 150}, [](Color32 c) { return c.g > 140 && c.r < 40; }), 40000);
}

TEST_F(UiRenderTest, AFocusedFieldShowsACaretAfterItsTextAndKeepsALongTextsEndInView) {
  Object& box = place("Field", {100, 200, 400, 50});
  box.addComponent<engine::Image>().color = {1, 1, 1, 1};
  auto& field = box.addComponent<engine::InputField>();
  auto& shown = text("Text", {110, 200, 380, 50}, "", engine::TextAnchor::MiddleLeft, &box);
  auto& hint = text("Placeholder", {110, 200, 380, 50}, "Template name", engine::TextAnchor::MiddleLeft, &box);
  // Grey at about 128 is above the limit of dark, so the placeholder is not mistaken for the caret
  // when the field is empty.
  hint.color = {0.5f, 0.5f, 0.5f, 1};
  field.textComponent = shown.ref<engine::Text>();
  field.placeholder = hint.ref<engine::Graphic>();
  field.setText("Frost");
  const Frame idle = draw();
  // The unfocused picture gives the right end of the word, and the caret is looked for in the 12
  // pixels after it.
  const Rect word = inkBox(idle, {100, 200, 400, 50}, dark);
  ASSERT_GT(word.width, 0.0f);
  field.activateInputField();
  ASSERT_TRUE(field.isFocused());
  const Frame focused = draw();
  const Rect afterWord{word.x + word.width, 200, 12, 50};
  EXPECT_EQ(count(idle, afterWord, dark), 0);
  const Rect caret = inkBox(focused, afterWord, dark);
  EXPECT_GT(caret.height, 20.0f) << "a bar about a line high";
  EXPECT_LT(caret.width, 6.0f);
  EXPECT_EQ(count(focused, {word.x + word.width + 12, 200, 500 - word.x - word.width - 12, 50}, dark), 0);

  field.setText("");
  const Frame empty = draw();
  // The field is still focused and its hint is grey, so the dark ink left is the caret's. The
  // text's box starts at x 110, which leaves 5 pixels of play.
  EXPECT_LT(inkBox(empty, {100, 200, 400, 50}, dark).x, 115.0f) << "an empty field's caret stands at its start";
  EXPECT_GT(count(empty, {110, 200, 380, 50}, [](Color32 c) { return c.r > 100 && c.r < 160 && c.r == c.g; }), 20)
      << "the placeholder shows";

  field.setText("a name far too long to fit in this field at all");
  const Frame longer = draw();
  // The area reaches 80 below the field and 70 above it, so a second line spilling out either way
  // would be counted.
  EXPECT_EQ(inkLines(longer, {100, 120, 400, 200}), 1) << "a field's text is one line, never wrapped";
  EXPECT_EQ(count(longer, {0, 120, 110, 200}, dark), 0) << "its cut start stays inside the text's box";
  const Rect ink = inkBox(longer, {100, 200, 400, 50}, dark);
  EXPECT_GT(ink.x + ink.width, 485.0f) << "its end and the caret stay in view";
}

TEST_F(UiRenderTest, AJoystickWithoutGraphicsDrawsItsBackgroundAndHandleAsDiscs) {
  Object& pad = place("Joystick", {200, 100, 200, 200});
  Object& knob = place("Handle", {260, 160, 80, 80}, &pad);
  auto& joystick = pad.addComponent<engine::Joystick>();
  joystick.handle = knob.getComponent<engine::UIRect>()->ref<engine::UIRect>();
  const Frame f = draw();
  // Both rects are centred on 300, 200. The ring sample is 80 from there, outside the handle's
  // radius of 40 and inside the pad's 100; the corner sample is about 134 away, which a square
  // would cover and a disc would not.
  const Color32 sky = f.at(5, 5), ring = f.at(300, 120), centre = f.at(300, 200), corner = f.at(205, 105);
  EXPECT_TRUE(dark(ring) || ring.b + 40 < sky.b) << "the background darkens the sky";
  EXPECT_TRUE(centre.r > 200 && centre.g > 200 && centre.b > 200) << "the handle";
  EXPECT_EQ(corner, sky) << "round, not square";

  knob.addComponent<engine::Image>().color = {1, 0, 0, 1};
  // This point is nearly 50 from the centre, beyond a disc of radius 40 but inside the 80 by 80
  // rect, so red here shows that the plain image has taken the disc's place.
  EXPECT_EQ(draw().at(265, 165), (Color32{255, 0, 0, 255})) << "an authored look replaces the disc";
}

// A quarter of the ring, clockwise from the top: the upper right of its edge, nothing of its
// middle, nothing of the other three quarters; an empty ring draws nothing.
TEST_F(UiRenderTest, ARingImageShowsItsFilledPartOfTheTurnClockwiseFromTheTop) {
  const Rect box{200, 100, 200, 200};
  auto& ring = place("Ring", box).addComponent<engine::Image>();
  ring.type = engine::ImageType::Ring;
  ring.color = {1, 1, 1, 1};
  ring.ringWidth = 0.2f;
  const auto quadrant = [&](const Frame& f, int qx, int qy) {
    return count(f, {box.x + qx * 100.0f, box.y + qy * 100.0f, 100, 100}, white);
  };
  const Frame full = draw();
  for (int qx : {0, 1})
    for (int qy : {0, 1}) EXPECT_GT(quadrant(full, qx, qy), 1500) << "quadrant " << qx << "," << qy;
  // The corners of this square are about 57 from the centre of the ring, so its inner edge has to
  // lie farther out than that.
  EXPECT_EQ(count(full, {260, 160, 80, 80}, white), 0) << "the middle is open";

  ring.fillAmount = 0.25f;
  const Frame quarter = draw();
  EXPECT_GT(quadrant(quarter, 1, 1), 1500) << "upper right";
  EXPECT_EQ(quadrant(quarter, 0, 1) + quadrant(quarter, 0, 0) + quadrant(quarter, 1, 0), 0);

  ring.fillAmount = 0.0f;
  EXPECT_EQ(count(draw(), box, white), 0);
}

TEST_F(UiRenderTest, ASmallerDrawSizeScalesTheWholeScreenIntoIt) {
  place("Red", {300, 200, 300, 200}).addComponent<engine::Image>().color = {1, 0, 0, 1};
  // A quarter of the screen's 600 by 400 each way, so the rect at 300, 200 with size 300 by 200
  // lands at 75, 50 with size 75 by 50.
  render_->setDrawSize({150, 100});
  const Frame f = draw();
  ASSERT_EQ(f.width, 150);
  ASSERT_EQ(f.height, 100);
  const auto red = [](Color32 c) { return c.r > 200 && c.g < 40 && c.b < 40; };
  EXPECT_EQ(inkBox(f, {0, 0, 150, 100}, red), (Rect{75, 50, 75, 50})) << "the upper right quarter";
  render_->setDrawSize({5000, 5000});
  EXPECT_EQ(draw().width, 600) << "never more than the screen";
}

// A large picture shown small: a texel-sized checker blends to an even grey through its mip
// levels, where plain bilinear picks texels and keeps the checker's contrast.
TEST_F(UiRenderTest, ATrilinearTextureShownSmallSamplesItsMipmaps) {
  struct Case {
    engine::FilterMode filter;
    bool even;
  };
  for (const Case c : {Case{engine::FilterMode::Trilinear, true}, Case{engine::FilterMode::Bilinear, false}}) {
    auto texture = std::make_shared<engine::Texture>(256, 256);
    std::vector<Color32> checker(256 * 256);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x)
        checker[static_cast<std::size_t>(y * 256 + x)] =
            (x + y) % 2 ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 255};
    ASSERT_TRUE(texture->setPixels32(checker));
    texture->filterMode = c.filter;
    texture->apply(true);
    // The 256 texels shrink to 30 pixels, more than 8 to a pixel. A bilinear read blends four
    // neighbours at most, so its result swings with where it falls, while a small enough mip level
    // holds the average of black and white.
    Object& picture = place("Picture", {100, 100, 30, 30});
    picture.addComponent<engine::Image>().sprite = engine::Sprite::create(texture, {0, 0, 256, 256});
    const Frame f = draw();
    int lo = 255, hi = 0;
    // Kept at least 5 pixels inside the picture, so its edges and the sky do not widen the range.
    for (int y = 105; y < 125; ++y)
      for (int x = 105; x < 125; ++x) lo = std::min(lo, int(f.at(x, y).r)), hi = std::max(hi, int(f.at(x, y).r));
    if (c.even)
      EXPECT_LT(hi - lo, 40) << "trilinear";
    else
      EXPECT_GT(hi - lo, 80) << "bilinear";
    world_.destroy(picture);
  }
}

// A mostly clear picture, as the drawing canvas is: its few inked texels land where they
// belong inside the sprite's part of the texture, and none from outside that part shows.
TEST_F(UiRenderTest, AMostlyClearSpriteShowsItsInkedTexelsWhereTheyBelong) {
  const auto red = [](Color32 c) { return c.r > 200 && c.g < 40 && c.b < 40; };
  const auto blue = [](Color32 c) { return c.r < 40 && c.g < 40 && c.b > 200; };
  const auto green = [](Color32 c) { return c.r < 40 && c.g > 200 && c.b < 40; };
  for (const engine::FilterMode filter : {engine::FilterMode::Point, engine::FilterMode::Bilinear}) {
    auto texture = std::make_shared<engine::Texture>(40, 20, false);
    texture->filterMode = filter;
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    // Texel 12, 3 is column 2 of the sprite, which starts at 10. Its middle is 2.5 and 3.5 texels
    // in, so at ten pixels each it belongs at 125, 135. In the same way texel 27, 16 belongs at
    // 275, 265.
    texture->setPixel(12, 3, {1, 0, 0, 1});
    texture->setPixel(27, 16, {0, 0, 1, 1});
    texture->setPixel(35, 10, {0, 1, 0, 1});  // outside the sprite's part
    texture->apply();
    Object& picture = place("Picture", {100, 100, 200, 200});  // ten pixels a texel
    picture.addComponent<engine::Image>().sprite = engine::Sprite::create(texture, {10, 0, 20, 20});
    const Frame inked = draw();
    // Bilinear blending softens the edge of an inked texel and changes which pixels pass as red or
    // blue, so more play is given, still less than one texel's 10 pixels.
    const int slack = filter == engine::FilterMode::Point ? 1 : 6;
    const Rect r = inkBox(inked, {0, 0, 600, 400}, red), b = inkBox(inked, {0, 0, 600, 400}, blue);
    EXPECT_NEAR(r.center().x, 125, slack);
    EXPECT_NEAR(r.center().y, 135, slack);
    EXPECT_NEAR(b.center().x, 275, slack);
    EXPECT_NEAR(b.center().y, 265, slack);
    EXPECT_EQ(count(inked, {0, 0, 600, 400}, green), 0);

    // Clearing after a draw shows that a picture already on the screen follows its texture and
    // keeps no ink from before.
    texture->fillPixels({0, 0, 0, 0});
    texture->apply();
    const Frame cleared = draw();
    EXPECT_EQ(count(cleared, {0, 0, 600, 400}, red) + count(cleared, {0, 0, 600, 400}, blue), 0);
    world_.destroy(picture);
  }
}

TEST_F(UiRenderTest, AMissingTextureFileShowsTheCheckerAndIsReported) {
  test_support::TempDir assets;
  std::filesystem::create_directories(assets / "Textures");
  // The asset file exists, and just the image it names does not, so the load gets as far as
  // looking for the picture.
  std::ofstream(assets / "Textures" / "Gone.json")
      << R"({"type": "Texture", "fields": {"image": "Textures/gone.png"}})";
  engine::registerRenderTypes();
  // Started before the texture is loaded, so the error is caught whether it comes on loading or on
  // drawing.
  engine::LogCapture log;
  engine::World world(assets.path());
  world.screen() = {200, 200};
  std::string error;
  engine::EglSurface* render = engine::openOffscreen(world, error);
  ASSERT_NE(render, nullptr) << error;
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->texture = world.assets().load<engine::Texture>("Textures/Gone");
  Object& ui = world.createObject("UI");
  ui.addComponent<engine::UIRect>();
  ui.addComponent<engine::Canvas>();
  Object& picture = world.createObject("Picture", &ui);
  auto& rect = picture.addComponent<engine::UIRect>();
  rect.setSizeDelta({100, 100});
  picture.addComponent<engine::Image>().sprite = sprite;
  // The fixture's draw works on its own world, so this one is stepped and captured by hand.
  world.step(1.0f / 60.0f);
  const Frame f = render->capture(world);
  EXPECT_GT(count(f, {50, 50, 100, 100}, magenta), 2000);
  EXPECT_GT(count(f, {50, 50, 100, 100}, white), 2000);
  const auto errors = log.texts(engine::LogLevel::Error);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("Textures/gone.png"), std::string::npos) << errors.front();
}

TEST(GlRendererFont, WithoutItsFontTextsAreDrawnAsBoxesAfterOneClearError) {
  std::string why;
  // Kept in a variable made before the target and the renderer: locals are destroyed in reverse
  // order, so the context outlives the GL objects that need it.
  auto context = engine::EglContext::create(why);
  if (!context) GTEST_SKIP() << "no off-screen renderer here: " << why;
  engine::LogCapture log;
  engine::World world;
  world.screen() = {300, 100};
  Object& ui = world.createObject("UI");
  ui.addComponent<engine::UIRect>();
  ui.addComponent<engine::Canvas>();
  Object& label = world.createObject("Label", &ui);
  label.addComponent<engine::UIRect>().setSizeDelta({280, 60});
  auto& text = label.addComponent<engine::Text>();
  text.text = "A B";
  text.fontSize = 40;
  text.alignment = engine::TextAnchor::MiddleCenter;
  text.color = kBlack;
  engine::OffscreenTarget target(300, 100);
  engine::GlRenderer renderer("/nonexistent/font.ttf");
  ASSERT_TRUE(renderer.ready());
  // Read before anything is drawn, so the one error has to come from making the renderer.
  const auto errors = log.texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("font file not found: /nonexistent/font.ttf"), std::string::npos) << errors[0];
  target.bind();
  engine::DrawList list;
  engine::buildFrame(world, list);
  renderer.draw(list, 300, 100);
  Frame f{300, 100, target.read()};
  // Two outlined boxes with the space between them: ink at their edges, sky inside.
  const Rect ink = inkBox(f, {0, 0, 300, 100}, dark);
  ASSERT_GT(ink.width, 0.0f);
  EXPECT_NEAR(ink.center().x, 150.0f, 4.0f);
  // A fifth of the way across falls inside the first box, and half way falls on the space, since
  // the three characters are centred together.
  EXPECT_FALSE(dark(f.at(int(ink.x + ink.width * 0.2f), int(ink.center().y)))) << "a box is hollow";
  EXPECT_FALSE(dark(f.at(int(ink.center().x), int(ink.center().y)))) << "the space draws nothing";
}

}  // namespace
