// Pictures of the shipped levels, drawn off-screen and checked on their pixels: what the
// player must see at the start, while drawing, when a drawing is answered, when an enemy is
// chosen, after the finish, and part way through the fade of a scene change.
// Skipped where no EGL display can be made.
#include <gtest/gtest.h>

#include "../../content/content_fixture.h"
#include "../../support/front_door.h"
#include "engine/backends/egl/egl_surface.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "offscreen_fixture.h"
#include "engine/render/sprite_renderer.h"
#include "spellstride/bot/AutoPlayer.h"
#include "spellstride/combat/InkAnswer.h"
#include "spellstride/core/DrawActions.h"
#include "spellstride/gesture/GestureTemplates.h"
#include "spellstride/shell/LevelManager.h"
#include "spellstride/shell/SceneChangePanel.h"

#include <cmath>

namespace {

using content_test::ContentTest;
using Frame = engine::EglSurface::Frame;
using test_support::difference;

bool isRed(engine::Color32 c) { return c.r > 170 && c.g < 110 && c.b < 110; }
// The pen's colour while drawing: a warm white, neither a mistake's red nor a spell's colour.
bool isNeutralInk(engine::Color32 c) { return c.r > 215 && c.g > 210 && c.b > 185 && c.r >= c.b; }
bool isFireOrange(engine::Color32 c) { return c.r > 200 && c.g > 80 && c.g < 170 && c.b < 100; }
bool isGrey(engine::Color32 c) {
  return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 30 && c.r > 90 && c.r < 200;
}

// Pixels that changed between two pictures of the same size, inside a screen rectangle.
int changedPixels(const Frame& a, const Frame& b, engine::Rect area) {
  int changed = 0;
  const int x0 = std::max(0, static_cast<int>(area.x)), y0 = std::max(0, static_cast<int>(area.y));
  const int x1 = std::min(a.width, static_cast<int>(area.x + area.width));
  const int y1 = std::min(a.height, static_cast<int>(area.y + area.height));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (difference(a.at(x, y), b.at(x, y)) > 30) ++changed;
  return changed;
}

void setMeshesShown(engine::Transform& node, bool shown) {
  for (const auto& c : node.object().components())
    if (auto* mesh = dynamic_cast<engine::MeshRenderer*>(c.get())) mesh->setEnabled(shown);
  for (engine::Transform* child : node.children()) setMeshesShown(*child, shown);
}

class RenderTest : public test_support::OffscreenTest<ContentTest> {
 protected:
  void BootToFirstLevel() {
    ASSERT_TRUE(world_.loadScene("Scenes/Boot"));
    ASSERT_TRUE(test_support::openFrontDoor(world_, input_, [&] { Steps(1); })) << "no level after boot";
    Steps(30);
  }

  // Where a part shows: the screen pixels its meshes cover, found by drawing with and without it.
  int visiblePixels(engine::Object& part) {
    const Frame with = render_->capture(world_);
    setMeshesShown(part.transform(), false);
    const Frame without = render_->capture(world_);
    setMeshesShown(part.transform(), true);
    return changedPixels(with, without, {0, 0, static_cast<float>(with.width), static_cast<float>(with.height)});
  }

  // The first enemy chosen and its first trace over, so nothing else moves over the canvas.
  void WaitForTheFirstIcon() {
    auto* icon = world_.findObject("CounterSpell")->getComponent<engine::Image>();
    StepUntil([&] { return icon->drawColor().a > 0.99f; }, 30.0);
    ASSERT_GT(icon->drawColor().a, 0.99f) << "the caster never chose an enemy";
    StepSeconds(2.5);
  }

  // A finger's drawing, one point a frame, lifted at the end.
  void DrawAndLift(const std::vector<glm::vec2>& points) {
    input_.press(points.front());
    Steps(1);
    for (std::size_t i = 1; i < points.size(); ++i) {
      input_.moveTo(points[i]);
      Steps(1);
    }
    input_.release();
    Steps(1);
  }
};

TEST_F(RenderTest, TheFirstLevelShowsThePlayerAndTheFirstEnemy) {
  BootToFirstLevel();
  engine::Object* player = world_.findObject("Player");
  engine::Object* troll = world_.findObject("Troll");
  ASSERT_NE(player, nullptr);
  ASSERT_NE(troll, nullptr);
  // The player is large in the lower half; the troll a small figure up the road.
  EXPECT_GT(visiblePixels(*player), 2000);
  EXPECT_GT(visiblePixels(*troll), 300);
}

TEST_F(RenderTest, AStrokeLeavesNeutralInkOnTheCanvasAlongIt) {
  BootToFirstLevel();
  const Frame before = render_->capture(world_);
  std::vector<glm::vec2> points;
  for (int i = 0; i <= 40; ++i)
    points.push_back({300.0f + 12.0f * static_cast<float>(i), 1100.0f + 4.0f * static_cast<float>(i)});
  input_.press(points.front());
  Steps(1);
  for (std::size_t i = 1; i < points.size(); ++i) {
    input_.moveTo(points[i]);
    Steps(1);
  }
  // Still held, so the ink is on the canvas; the trail's particles at the start have died out.
  const Frame during = render_->capture(world_);
  int inked = 0, inkedBefore = 0, red = 0;
  for (std::size_t i = 0; i < 20; ++i) {
    const auto x = static_cast<int>(points[i].x), y = static_cast<int>(points[i].y);
    inked += isNeutralInk(during.at(x, y)) ? 1 : 0;
    inkedBefore += isNeutralInk(before.at(x, y)) ? 1 : 0;
    red += isRed(during.at(x, y)) ? 1 : 0;
  }
  EXPECT_GE(inked, 18) << "the stroke's older half is not in the neutral ink on the canvas";
  EXPECT_EQ(inkedBefore, 0);
  EXPECT_EQ(red, 0) << "the player's own line is drawn in a mistake's colour";
  // Away from the stroke the picture is as it was.
  EXPECT_FALSE(isNeutralInk(during.at(300, 400)));
  input_.release();
  Steps(2);
}

// How a released drawing is answered, with the troll asking for Fireball: its template drawn
// by the finger at the screen's scale, the wrong spell's, a scribble, and a tap.
struct InkCase {
  const char* name;
  std::vector<glm::vec2> (*screenPoints)();  // called in the test: templates load with the world
  InkAnswer::Outcome answer;
  bool (*colour)(engine::Color32);  // of the answered line; null: nothing is shown
};

void PrintTo(const InkCase& c, std::ostream* os) { *os << c.name; }

std::vector<glm::vec2> templateOnScreen(const std::string& glyph, bool backwards = false) {
  std::vector<glm::vec2> out;
  for (const DollarPoint& p : *GestureTemplates::Get().GetRawTemplatesByName(glyph).front().Points)
    out.push_back(2.0f * glm::vec2(p.Point.x, p.Point.y));
  if (backwards) std::reverse(out.begin(), out.end());
  return out;
}

std::vector<glm::vec2> scribble() {
  std::vector<glm::vec2> out;
  for (int i = 0; i < 40; ++i)
    out.push_back({700.0f + 9.0f * static_cast<float>(i), 500.0f + ((i / 3) % 2 ? 120.0f : 0.0f) + 2.0f * i});
  return out;
}

std::vector<glm::vec2> fireball() { return templateOnScreen("Fireball"); }
std::vector<glm::vec2> lightningBackwards() { return templateOnScreen("Lightning", true); }
std::vector<glm::vec2> tap() { return {{540.0f, 1500.0f}, {541.0f, 1501.0f}}; }

const InkCase kInkCases[] = {{"accepted", fireball, InkAnswer::Outcome::Accepted, isFireOrange},
                             {"wrong_element", lightningBackwards, InkAnswer::Outcome::Refused, isRed},
                             {"no_match", scribble, InkAnswer::Outcome::NoMatch, isGrey},
                             {"tap", tap, InkAnswer::Outcome::None, nullptr}};

class InkRenderTest : public RenderTest, public ::testing::WithParamInterface<InkCase> {
 protected:
  // The pixels the answer covers, found by drawing with and without it, and their mean colour.
  std::pair<int, engine::Color32> AnswerPixels(engine::SpriteRenderer& ink) {
    const Frame with = render_->capture(world_);
    const float alpha = ink.color.a;
    ink.color.a = 0.0f;
    const Frame without = render_->capture(world_);
    ink.color.a = alpha;
    long sum[3] = {0, 0, 0};
    int n = 0;
    for (int y = 0; y < with.height; ++y)
      for (int x = 0; x < with.width; ++x)
        if (difference(with.at(x, y), without.at(x, y)) > 30) {
          sum[0] += with.at(x, y).r, sum[1] += with.at(x, y).g, sum[2] += with.at(x, y).b, ++n;
        }
    if (n == 0) return {0, {}};
    const auto mean = [&](int k) { return static_cast<std::uint8_t>(sum[k] / n); };
    return {n, {mean(0), mean(1), mean(2), 255}};
  }
};

TEST_P(InkRenderTest, AReleasedDrawingIsAnsweredInItsOutcomesColour) {
  BootToFirstLevel();
  WaitForTheFirstIcon();
  auto* answer = world_.findFirst<InkAnswer>();
  ASSERT_NE(answer, nullptr);
  engine::SpriteRenderer& ink = *answer->Ink;
  DrawAndLift(GetParam().screenPoints());
  EXPECT_EQ(answer->Showing(), GetParam().answer);
  const auto [covered, colour] = AnswerPixels(ink);
  if (!GetParam().colour) {
    EXPECT_EQ(covered, 0) << "a tap was answered";
  } else {
    EXPECT_GT(covered, 400);
    EXPECT_TRUE(GetParam().colour(colour)) << "mean colour " << int(colour.r) << ", " << int(colour.g) << ", "
                                           << int(colour.b);
  }
  StepSeconds(0.5);
  EXPECT_EQ(answer->Showing(), InkAnswer::Outcome::None) << "the answer stays";
  EXPECT_EQ(AnswerPixels(ink).first, 0);
}

INSTANTIATE_TEST_SUITE_P(Drawings, InkRenderTest, ::testing::ValuesIn(kInkCases),
                         [](const auto& drawing) { return std::string(drawing.param.name); });

TEST_F(RenderTest, AnAcceptedLineFliesTowardsTheHandAsItFades) {
  BootToFirstLevel();
  WaitForTheFirstIcon();
  auto* answer = world_.findFirst<InkAnswer>();
  ASSERT_NE(answer, nullptr);
  DrawAndLift(fireball());
  ASSERT_EQ(answer->Showing(), InkAnswer::Outcome::Accepted);
  const engine::Transform& node = answer->Ink->transform();
  const float startY = node.localPosition().y, startAlpha = answer->Ink->color.a;
  Steps(8);
  EXPECT_LT(node.localPosition().y, startY - 1.0f) << "the line does not move down to the hand";
  EXPECT_LT(node.localScale().x, 0.7f);
  EXPECT_LT(answer->Ink->color.a, startAlpha - 0.3f);
}

TEST_F(RenderTest, TheCounterSpellIconShowsWhenTheCasterChoosesAnEnemy) {
  BootToFirstLevel();
  auto* icon = world_.findObject("CounterSpell");
  ASSERT_NE(icon, nullptr);
  auto* image = icon->getComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  const engine::Rect place = image->rect()->screenRect();
  const Frame idle = render_->capture(world_);
  StepUntil([&] { return image->drawColor().a > 0.99f && image->sprite; }, 30.0);
  ASSERT_GT(image->drawColor().a, 0.99f) << "the caster never chose an enemy";
  const Frame chosen = render_->capture(world_);
  const int area = static_cast<int>(place.width * place.height);
  EXPECT_GT(changedPixels(idle, chosen, place), area / 4) << "the icon is not drawn at its place";
  // Its pixels are the icon's own: the sprite's centre colour sits at the rect's centre.
  const engine::Sprite& sprite = *image->sprite;
  const glm::vec2 c = sprite.rect.center();
  const engine::Color32 expected =
      engine::Color32::from(sprite.texture->GetPixel(static_cast<int>(c.x), static_cast<int>(c.y)));
  const glm::vec2 centre = place.center();
  if (expected.a == 255) {
    EXPECT_LT(difference(chosen.at(static_cast<int>(centre.x), static_cast<int>(centre.y)), expected), 40);
  }
}

// How much redder than green a region is, on average: the failed-cast flash tints both the
// icon and the canvas.
double redness(const Frame& f, engine::Rect area) {
  double sum = 0.0;
  int n = 0;
  for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); y += 4)
    for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); x += 4, ++n)
      sum += f.at(x, y).r - f.at(x, y).g;
  return n ? sum / n : 0.0;
}

TEST_F(RenderTest, AFailedCastFlashesTheIconAndTheCanvasRed) {
  BootToFirstLevel();
  auto* icon = world_.findObject("CounterSpell")->getComponent<engine::Image>();
  StepUntil([&] { return icon->drawColor().a > 0.99f; }, 30.0);
  StepSeconds(2.5);  // the first trace is over
  const engine::Rect iconArea = icon->rect()->screenRect();
  const engine::Rect road{0, 100, 1080, 500};
  const Frame before = render_->capture(world_);
  DrawActions::SendRecognitionResult.publish("Lightning");  // the troll wants Fireball
  Steps(4);
  const Frame flashed = render_->capture(world_);
  EXPECT_GT(redness(flashed, road), redness(before, road) + 40.0);
  EXPECT_GT(redness(flashed, iconArea), redness(before, iconArea) + 30.0);
  StepSeconds(1.0);
  const Frame after = render_->capture(world_);
  EXPECT_NEAR(redness(after, road), redness(before, road), 5.0);
  EXPECT_NEAR(redness(after, iconArea), redness(before, iconArea), 5.0);
}

TEST_F(RenderTest, TheWinPanelAppearsAfterTheFinishLine) {
  BootToFirstLevel();
  bot::BotOptions options;
  options.pressRetry = false;
  bot::AutoPlayer bot(world_, input_, options);
  // Inactive until the finish, so found through its parent.
  engine::Object* panel = nullptr;
  if (engine::Object* panels = world_.findObject("Panels"))
    for (engine::Transform* child : panels->transform().children())
      if (child->object().name == "WinPanel") panel = &child->object();
  ASSERT_NE(panel, nullptr);
  const double took = StepUntil(
      [&] {
        bot.beforeFrame();
        return panel->activeInHierarchy();
      },
      120.0);
  ASSERT_TRUE(panel->activeInHierarchy()) << "no win after " << took << " s";
  // The bot would press Next: look before it gets another frame.
  const Frame won = render_->capture(world_);
  // The green Next button in the middle below, and the dimmed level around it.
  engine::Object* next = world_.findObject("NextButton");
  ASSERT_NE(next, nullptr);
  const glm::vec2 button = next->getComponent<engine::UIRect>()->screenRect().center();
  const engine::Color32 green = won.at(static_cast<int>(button.x) - 250, static_cast<int>(button.y));
  // Under the finish's gold flash, which fades over half a second, green still leads.
  EXPECT_GT(green.g, 150);
  EXPECT_GT(green.g, green.r + 50);
  EXPECT_GT(green.g, green.b + 50);
  // The title's letters are white on the dark veil.
  int white = 0;
  for (int y = 1180; y < 1340; ++y)
    for (int x = 90; x < 990; ++x) white += won.at(x, y).r > 220 && won.at(x, y).g > 220 ? 1 : 0;
  EXPECT_GT(white, 2000) << "no title text";
}

TEST_F(RenderTest, HalfWayThroughASceneChangeTheScreenIsBetweenTheSceneAndBlack) {
  ASSERT_TRUE(world_.loadScene("Scenes/Boot"));
  SceneChangePanel* panel = SceneChangePanel::instance.get();
  ASSERT_NE(panel, nullptr);
  engine::Image* veil = panel->image.get();
  ASSERT_NE(veil, nullptr);
  // The fade out over the first level, about half way.
  StepUntil([&] { return world_.activeSceneName() == "Level1" && veil->alpha() < 0.55f; }, 10.0);
  const float a = veil->alpha();
  ASSERT_EQ(world_.activeSceneName(), "Level1");
  ASSERT_GT(a, 0.3f) << "the fade ended before it could be seen";
  const Frame mid = render_->capture(world_);
  veil->setAlpha(0.0f);
  const Frame scene = render_->capture(world_);
  veil->setAlpha(1.0f);
  const Frame black = render_->capture(world_);
  veil->setAlpha(a);
  // Every sampled pixel is the scene's, darkened by the veil's alpha.
  int sampled = 0, darker = 0;
  for (int y = 10; y < mid.height; y += 97)
    for (int x = 10; x < mid.width; x += 89) {
      const engine::Color32 m = mid.at(x, y), s = scene.at(x, y);
      const auto expected = [a](std::uint8_t c) { return static_cast<int>(c * (1.0f - a)); };
      EXPECT_NEAR(m.r, expected(s.r), 3) << x << ", " << y;
      EXPECT_NEAR(m.g, expected(s.g), 3) << x << ", " << y;
      EXPECT_NEAR(m.b, expected(s.b), 3) << x << ", " << y;
      EXPECT_LE(black.at(x, y).r + black.at(x, y).g + black.at(x, y).b, 3) << "the veil at full is black";
      ++sampled;
      darker += m.r + m.g + m.b + 30 < s.r + s.g + s.b;
    }
  EXPECT_GT(darker, sampled * 3 / 4) << "the scene shows through undimmed";
}

// A phone of any shape from 9:16 to 9:21 is filled edge to edge: the level reaches the top
// and bottom rows of the picture, with no black band.
class PhoneShapeRenderTest : public test_support::OffscreenTest<ContentTest>,
                             public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    world_.screen() = engine::Screen::portraitFor(1080, GetParam());
    OffscreenTest::SetUp();
  }
};

TEST_P(PhoneShapeRenderTest, TheLevelFillsTheWholeScreen) {
  ASSERT_TRUE(world_.loadScene("Scenes/Level1"));
  Steps(10);
  const Frame frame = render_->capture(world_);
  ASSERT_EQ(frame.width, 1080);
  ASSERT_EQ(frame.height, GetParam());
  int black = 0;
  for (int y : {0, frame.height - 1})
    for (int x = 0; x < frame.width; ++x)
      if (difference(frame.at(x, y), {0, 0, 0, 255}) < 30) ++black;
  EXPECT_EQ(black, 0);
}

INSTANTIATE_TEST_SUITE_P(Phones, PhoneShapeRenderTest, ::testing::Values(1920, 2340, 2520));

}  // namespace
