// The level's drawing canvas covers the screen: a stroke drawn with the pointer is recorded
// in canvas pixels and handed on exactly once when the finger lifts, so the recogniser
// never sees an empty second drawing.
#include <gmock/gmock.h>

#include "content_fixture.h"
#include "spellstride/core/DrawActions.h"
#include "spellstride/gesture/DollarPoint.h"

namespace {

using content_test::ContentTest;
using ::testing::IsEmpty;

struct Drawings {
  std::vector<std::vector<DollarPoint>> seen;
  void OnDrawFinished(const std::vector<DollarPoint>& points) { seen.push_back(points); }
};

class CanvasTest : public ContentTest {};

TEST_F(CanvasTest, AStrokeAcrossTheScreenIsOneDrawingInCanvasPixels) {
  ASSERT_TRUE(world_.loadScene("Scenes/Level1"));
  Steps(2);
  Drawings drawings;
  DrawActions::OnDrawFinished.subscribe<&Drawings::OnDrawFinished>(&drawings);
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
  DrawActions::OnDrawFinished.unsubscribe<&Drawings::OnDrawFinished>(&drawings);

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

}  // namespace
