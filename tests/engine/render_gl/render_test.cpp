// Pictures of the shipped levels, drawn off-screen and checked on their pixels: what the
// player must see at the start, while drawing, when an enemy is chosen, after the finish, and
// part way through the fade of a scene change.
// Skipped where no EGL display can be made.
#include <gtest/gtest.h>

#include "../../content/content_fixture.h"
#include "engine/backends/egl/egl_surface.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "offscreen_fixture.h"
#include "spellstride/bot/AutoPlayer.h"
#include "spellstride/core/DrawActions.h"
#include "spellstride/shell/LevelManager.h"
#include "spellstride/shell/SceneChangePanel.h"

#include <cmath>

namespace {

using content_test::ContentTest;
using Frame = engine::EglSurface::Frame;
using test_support::difference;

bool isRed(engine::Color32 c) { return c.r > 170 && c.g < 110 && c.b < 110; }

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
    StepUntil([&] { return world_.findFirst<LevelManager>() != nullptr; }, 10.0);
    ASSERT_NE(world_.findFirst<LevelManager>(), nullptr) << "no level after boot";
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

TEST_F(RenderTest, AStrokeLeavesRedInkOnTheCanvasAlongIt) {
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
  int red = 0, redBefore = 0;
  for (std::size_t i = 0; i < 20; ++i) {
    const auto x = static_cast<int>(points[i].x), y = static_cast<int>(points[i].y);
    red += isRed(during.at(x, y)) ? 1 : 0;
    redBefore += isRed(before.at(x, y)) ? 1 : 0;
  }
  EXPECT_GE(red, 18) << "the stroke's older half is not red on the canvas";
  EXPECT_EQ(redBefore, 0);
  // Away from the stroke the picture is as it was.
  EXPECT_FALSE(isRed(during.at(300, 400)));
  input_.release();
  Steps(2);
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
