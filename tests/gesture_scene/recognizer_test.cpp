// The in-game recogniser: the threshold as a minimum score, its log lines, and what reaches
// the spell caster's channel.
#include "canvas_fixture.h"

#include "spellstride/core/DrawActions.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/gesture/DecimalText.h"
#include "spellstride/gesture/DollarOneRecognizer.h"
#include "spellstride/gesture/GestureRecognizer.h"

#include <cmath>
#include <limits>

namespace gesture_scene {
namespace {

using Points = std::vector<DollarPoint>;

// Collects the names the recogniser publishes, in order. The subscription holds this object's
// address, so the object must not be moved or copied while subscribed.
struct Names {
  Names() { subscriptions.subscribe<&Names::On>(DrawActions::SendRecognitionResult, this); }
  void On(const std::string& name) { got.push_back(name); }
  std::vector<std::string> got;
  Subscriptions subscriptions;
};

// A square and a triangle in canvas pixels, as a finger might leave them.
Points Polyline(std::initializer_list<glm::vec2> corners, int perSide) {
  // Each side adds its starting corner but not its end, which the next side adds, so no corner is
  // doubled. The final corner is appended after the loop: five corners at 10 per side give 4 * 10
  // + 1 = 41 points. At least one corner is required.
  Points points;
  const std::vector<glm::vec2> c(corners);
  for (std::size_t k = 0; k + 1 < c.size(); ++k)
    for (int i = 0; i < perSide; ++i) {
      // The casts matter, as i / perSide in whole numbers would be 0 throughout. In kDrawnSquare
      // the second point is (11.89, 47.22), rounded to (12, 47).
      const glm::vec2 p = c[k] + (c[k + 1] - c[k]) * (static_cast<float>(i) / static_cast<float>(perSide));
      points.emplace_back(std::round(p.x), std::round(p.y), 0);
    }
  points.emplace_back(c.back().x, c.back().y, 0);
  return points;
}
const Points kSquare = Polyline({{10, 50}, {10, 10}, {50, 10}, {50, 50}, {10, 50}}, 10);
const Points kTriangle = Polyline({{30, 55}, {8, 12}, {52, 12}, {30, 55}}, 12);
const Points kDrawnSquare = Polyline({{12, 52}, {11, 9}, {53, 12}, {49, 51}, {13, 50}}, 9);

struct RecognizerTest : CanvasFixture {
  RecognizerTest() {
    recognizer = world.findFirst<GestureRecognizer>();
    EXPECT_NE(recognizer, nullptr);
    // The base constructor has already emptied the shared store and loaded the scene, so these two
    // are the only templates.
    GestureTemplates::Get().RawTemplates = {{"triangle", kTriangle}, {"square", kSquare}};
  }
  // What $1 makes of the drawing against the store, computed apart from the component.
  float Score(const Points& drawing) const {
    DollarOneRecognizer dollarOne;
    // The result is dereferenced unchecked, so call this only while the store holds a template.
    return dollarOne.DoRecognitionLiteral(drawing, 64, GestureTemplates::Get().RawTemplates)->Value;
  }

  GestureRecognizer* recognizer = nullptr;
  Names names;
  // Built after the base class, so nothing logged while the scene loads is captured and a test may
  // expect an empty log.
  engine::LogCapture log;
};

TEST_F(RecognizerTest, AScoreEqualToTheThresholdIsAcceptedAndOneAboveItIsNot) {
  const float score = Score(kDrawnSquare);
  ASSERT_GT(score, 0.8f);
  recognizer->correctRecognitionRange = score;
  DrawActions::OnDrawFinished.publish(kDrawnSquare);
  EXPECT_EQ(names.got, std::vector<std::string>{"square"});
  EXPECT_EQ(log.texts(engine::LogLevel::Info),
            std::vector<std::string>{"Recognized: square, Score: " + DecimalText(score)});

  log.clear();
  // The next float above the score, the smallest step that can turn acceptance into rejection. It
  // would expose a strict comparison or a tolerance.
  recognizer->correctRecognitionRange = std::nextafter(score, 2.0f);
  DrawActions::OnDrawFinished.publish(kDrawnSquare);
  EXPECT_EQ(names.got.size(), 1u);
  EXPECT_EQ(log.texts(engine::LogLevel::Info), std::vector<std::string>{"No Match"});
}

TEST_F(RecognizerTest, WithTheDefaultThresholdAPoorMatchIsRejected) {
  EXPECT_EQ(recognizer->correctRecognitionRange, 0.8f);
  const Points zigzag = Polyline({{5, 60}, {20, 5}, {35, 60}, {50, 5}}, 8);
  ASSERT_LT(Score(zigzag), 0.8f);
  DrawActions::OnDrawFinished.publish(zigzag);
  EXPECT_TRUE(names.got.empty());
  EXPECT_TRUE(log.contains("No Match"));
}

TEST_F(RecognizerTest, AnEmptyStoreMeansNoMatchAndAnEmptyDrawingMeansNothingAtAll) {
  // The store still holds two templates here, so the silence comes from the empty drawing alone.
  DrawActions::OnDrawFinished.publish({});
  EXPECT_TRUE(log.lines().empty());
  GestureTemplates::Get().RawTemplates.clear();
  DrawActions::OnDrawFinished.publish(kDrawnSquare);
  EXPECT_EQ(log.texts(engine::LogLevel::Info), std::vector<std::string>{"No Match"});
  EXPECT_TRUE(names.got.empty());
}

TEST_F(RecognizerTest, ALiftThatFinishesTwiceIsRecognisedOnceThroughTheCanvas) {
  recognizer->correctRecognitionRange = 0.5f;
  press({kDrawnSquare[0].Point.x, kDrawnSquare[0].Point.y});
  // The first point is pressed and then moved to, so it is recorded twice. The lower threshold
  // leaves room for such differences, as this test is about the count and not the score.
  for (const DollarPoint& p : kDrawnSquare) moveTo({p.Point.x, p.Point.y});
  DrawActions::FinishDraw.publish();
  // The first finish emptied the surface, so this one and the next deliver empty drawings, which
  // the recogniser ignores without a log line.
  DrawActions::FinishDraw.publish();
  DrawActions::FinishDraw.publish();
  EXPECT_EQ(names.got, std::vector<std::string>{"square"});
  ASSERT_EQ(log.texts(engine::LogLevel::Info).size(), 1u);
  EXPECT_TRUE(log.texts(engine::LogLevel::Info)[0].starts_with("Recognized: square, Score: 0."));
}

TEST_F(RecognizerTest, TwoAcceptedDrawingsPublishTwoNamesAndADisabledRecognizerNone) {
  recognizer->correctRecognitionRange = 0.5f;
  DrawActions::OnDrawFinished.publish(kDrawnSquare);
  DrawActions::OnDrawFinished.publish(kTriangle);
  EXPECT_EQ(names.got, (std::vector<std::string>{"square", "triangle"}));
  // The same drawing was accepted above, so only the disabling can explain that no third name
  // arrives.
  recognizer->setEnabled(false);
  DrawActions::OnDrawFinished.publish(kDrawnSquare);
  EXPECT_EQ(names.got.size(), 2u);
}

}  // namespace
}  // namespace gesture_scene
