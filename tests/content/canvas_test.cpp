// The level's drawing canvas covers the screen: a stroke drawn with the pointer is recorded
// in canvas pixels and handed on exactly once when the finger lifts, so the recogniser
// never sees an empty second drawing.
#include <gmock/gmock.h>

#include "content_fixture.h"
#include "spellstride/bot/GlyphPath.h"
#include "spellstride/core/DrawActions.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/gesture/DollarPoint.h"

#include <random>

namespace {

using content_test::ContentTest;
using ::testing::IsEmpty;

struct Drawings {
  std::vector<std::vector<DollarPoint>> seen;
  void OnDrawFinished(const std::vector<DollarPoint>& points) { seen.push_back(points); }
};

struct Results {
  std::vector<std::string> names;
  void OnResult(const std::string& name) { names.push_back(name); }
};

class CanvasTest : public ContentTest {};

TEST_F(CanvasTest, AStrokeAcrossTheScreenIsOneDrawingInCanvasPixels) {
  ASSERT_TRUE(world_.loadScene("Scenes/Level1"));
  Steps(2);
  Drawings drawings;
  Subscriptions subscriptions;
  subscriptions.subscribe<&Drawings::OnDrawFinished>(DrawActions::OnDrawFinished, &drawings);
  // Screen pixels are twice the canvas's: from the lower left quarter to the upper right one.
  // One pointer event a frame, as a finger gives them.
  input_.press({270, 480});
  Steps(1);
  for (int i = 1; i <= 10; ++i) {
    input_.moveTo({270.0f + 54.0f * i, 480.0f + 96.0f * i});
    Steps(1);
  }
  input_.release();
  Steps(2);

  ASSERT_EQ(drawings.seen.size(), 1u);
  const auto& points = drawings.seen[0];
  ASSERT_GE(points.size(), 10u);
  EXPECT_NEAR(points.front().Point.x, 135.0f, 1.0f);
  EXPECT_NEAR(points.front().Point.y, 240.0f, 1.0f);
  EXPECT_NEAR(points.back().Point.x, 405.0f, 1.0f);
  EXPECT_NEAR(points.back().Point.y, 720.0f, 1.0f);
  for (const DollarPoint& p : points) EXPECT_EQ(p.StrokeIndex, 0);
  EXPECT_THAT(log_.texts(engine::LogLevel::Error), IsEmpty());
}

// Phones from 9:16 to 9:21 get a screen of their own shape, and the canvas reaches its edges:
// a glyph drawn against the top of a tall phone is still the game's.
class TallScreenTest : public ContentTest, public ::testing::WithParamInterface<int> {};

TEST_P(TallScreenTest, AGlyphAgainstTheTopEdgeIsRecognised) {
  world_.screen() = engine::Screen::portraitFor(1080, GetParam());
  ASSERT_EQ(world_.screen().height, GetParam());
  ASSERT_TRUE(world_.loadScene("Scenes/Level1"));
  Steps(2);
  Results results;
  Subscriptions subscriptions;
  subscriptions.subscribe<&Results::OnResult>(DrawActions::SendRecognitionResult, &results);
  std::mt19937 rng(5);
  bot::HandStyle style;
  style.size = 300.0f;
  style.centre = {540.0f, static_cast<float>(GetParam()) - style.size / 2.0f - 4.0f};
  const auto frames = bot::strokeFrames(*bot::findGlyph("Fireball"), style, 1.0f / 60.0f, rng);
  input_.press(frames.front());
  Steps(1);
  for (const glm::vec2& at : frames) {
    input_.moveTo(at);
    Steps(1);
  }
  input_.release();
  Steps(2);
  EXPECT_EQ(results.names, std::vector<std::string>{"Fireball"});
}

INSTANTIATE_TEST_SUITE_P(Phones, TallScreenTest, ::testing::Values(1920, 2340, 2520));

}  // namespace
