// People's glyphs against the shipped templates as the game reads them: only templates of the
// drawing's shape take part, so sloppy glyphs are cast and shapes that are no glyph are not.
#include "spellstride/bot/PersonHand.h"
#include "spellstride/bot/Scribble.h"
#include "spellstride/gesture/DollarOneRecognizer.h"
#include "spellstride/gesture/GesturesDataFields.h"
#include "spellstride/gesture/Recognizer.h"
#include "spellstride/gesture/ShapeAgreement.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

std::vector<GestureTemplate> shippedTemplates() {
  std::ifstream in(std::string(SPELLSTRIDE_ASSETS_DIR) + "/Resources/GesturesData.json");
  return ReadGesturesDataDocument(nlohmann::json::parse(in)).Value->RawTemplates;
}

PointList asDrawing(const std::vector<glm::vec2>& frames) {
  PointList points;
  for (const glm::vec2 p : frames) points.emplace_back(p.x, p.y, 0);
  return points;
}

const bot::GlyphPath& shape(const std::string& name) {
  if (const bot::GlyphPath* glyph = bot::findGlyph(name)) return *glyph;
  for (const auto& s : bot::nonGlyphShapes())
    if (s.name == name) return s;
  throw std::runtime_error("no shape " + name);
}

class PeoplesGlyphs : public ::testing::Test {
 protected:
  // The spell the game would cast, empty for "No Match".
  std::string castFor(const PointList& drawing, bool checkShapes = true) {
    const auto result = recognizer_.DoRecognition(
        drawing, 64, checkShapes ? shapes_.AgreeingTemplates(drawing, templates_) : templates_);
    return result && result->Name && 0.8f <= result->Value ? *result->Name : "";
  }

  std::vector<GestureTemplate> templates_ = shippedTemplates();
  DollarOneRecognizer recognizer_;
  ShapeAgreement shapes_;
};

// Rounded points, a close that falls short or runs on, a bend: the star as people draw it.
const bot::PersonHand kSloppyStar{
    .name = "sloppy star", .cornerRounding = 0.15f, .unevenness = 0.05f, .closeMiss = 0.06f};
const bot::PersonHand kSteady{.name = "steady"};

// Nine in ten from every point either way; the rates are the quality benchmark's business.
// With the bot's clean templates alone, two ways clockwise fall below.
TEST_F(PeoplesGlyphs, ASloppyStarFromEveryPointEitherWayIsCast) {
  std::mt19937 rng(11);
  const auto& star = shape("Arcane");
  for (const auto way : bot::glyphVariants(star)) {
    int cast = 0;
    for (int i = 0; i < 10; ++i)
      cast += castFor(asDrawing(bot::drawLikePerson(bot::drawnAs(star, way), kSloppyStar, rng))) == "Arcane";
    EXPECT_GE(cast, 9) << bot::describe(star, way);
  }
}

// Corners rounded over up to 30 % of each side, as the sloppy hand rounds them: a square
// with one corner rounded off has a triangle's three sharp ones.
const bot::PersonHand kRounding{.name = "rounding", .cornerRounding = 0.3f};

TEST_F(PeoplesGlyphs, ShapesThatAreNoGlyphAreNotCastButAZAndARoundedTriangleAre) {
  struct Case {
    const char* shape;
    const bot::PersonHand& hand;
    const char* cast;            // what the game casts for it
    bool castWithEveryTemplate;  // whether some spell is cast when every template takes part
  };
  const Case cases[] = {
      {"rectangle", kSteady, "", true},           // $1 alone takes it for the circle
      {"square", kSteady, "", true},              // likewise
      {"question mark", kSteady, "", false},      // which nothing takes for a spell
      {"Lightning", kSteady, "Lightning", true},  // the Z, its corners sharp, is not a wave
      {"rectangle", kRounding, "", true},         // a corner rounded off leaves a triangle's three
      {"square", kRounding, "", true},            // likewise
      {"Frost", kRounding, "Frost", true},        // while the triangle rounded so is still cast
  };
  std::mt19937 rng(3);
  for (const auto& c : cases) {
    for (const auto way : bot::glyphVariants(shape(c.shape))) {
      for (int i = 0; i < 8; ++i) {
        const PointList drawing = asDrawing(bot::drawLikePerson(bot::drawnAs(shape(c.shape), way), c.hand, rng));
        const std::string label = std::string(c.shape) + ", " + bot::describe(shape(c.shape), way) + ", " + c.hand.name;
        EXPECT_EQ(castFor(drawing), c.cast) << label;
        EXPECT_EQ(!castFor(drawing, false).empty(), c.castWithEveryTemplate) << label;
      }
    }
  }
}

PointList polyline(std::initializer_list<Float2> corners, int perSide = 20) {
  PointList points;
  const std::vector<Float2> c(corners);
  for (std::size_t i = 1; i < c.size(); ++i)
    for (int k = 0; k < perSide; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(perSide);
      points.emplace_back(c[i - 1].x + (c[i].x - c[i - 1].x) * t, c[i - 1].y + (c[i].y - c[i - 1].y) * t, 0);
    }
  points.emplace_back(c.back().x, c.back().y, 0);
  return points;
}

// One point a frame: fewer than 15 is a machine far below the game's frame rate, whose steps
// between frames turn like corners; $1 alone reads those, as it read every drawing before.
TEST_F(PeoplesGlyphs, TooFewPointsToReadTheShapeMeetEveryTemplate) {
  const PointList square = polyline({{0, 300}, {0, 0}, {300, 0}, {300, 300}, {0, 300}});
  const PointList fourteen = Recognizer::ResamplePoints(square, 14), fifteen = Recognizer::ResamplePoints(square, 15);
  ASSERT_EQ(fourteen.size(), 14u);
  ASSERT_EQ(fifteen.size(), 15u);
  EXPECT_EQ(shapes_.AgreeingTemplates(fourteen, templates_).size(), templates_.size());
  EXPECT_TRUE(shapes_.AgreeingTemplates(fifteen, templates_).empty());
  EXPECT_EQ(shapes_.AgreeingTemplates({}, templates_).size(), templates_.size());
}

TEST(StrokeShape, FindsEachCornerWhereItIsTheCloseIncluded) {
  struct Case {
    const char* what;
    PointList points;
    std::vector<float> cornersAt;
    float turns;
  };
  const Case cases[] = {
      {"a square from a corner, anticlockwise",
       polyline({{0, 100}, {0, 0}, {100, 0}, {100, 100}, {0, 100}}),
       {0.25f, 0.5f, 0.75f, 0.97f},
       0.75f},
      {"a triangle, clockwise", polyline({{50, 100}, {100, 0}, {0, 0}, {50, 100}}), {0.33f, 0.67f, 0.97f}, -0.67f},
      {"a Z", polyline({{0, 100}, {100, 100}, {0, 0}, {100, 0}}), {0.29f, 0.71f}, 0.0f},
      {"a straight line", polyline({{0, 0}, {300, 10}}), {}, 0.0f},
  };
  for (const auto& c : cases) {
    const StrokeShape s = StrokeShape::Of(c.points);
    ASSERT_EQ(s.Corners.size(), c.cornersAt.size()) << c.what;
    for (std::size_t i = 0; i < c.cornersAt.size(); ++i) EXPECT_NEAR(s.Corners[i].At, c.cornersAt[i], 0.03f) << c.what;
    EXPECT_NEAR(s.Turns, c.turns, 0.1f) << c.what;
  }
  EXPECT_TRUE(StrokeShape::Of({}).Corners.empty());
}

TEST(StrokeShape, ResemblesWithACornerRoundedOffNeverWithACornerMore) {
  using Corners = std::vector<StrokeShape::Corner>;
  // Sharp corners are bends too.
  const auto sharp = [](float turns, Corners corners) { return StrokeShape{turns, corners, corners}; };
  const StrokeShape triangle = sharp(0.67f, {{0.33f, 120}, {0.67f, 120}, {1.0f, 120}});
  struct Case {
    const char* what;
    StrokeShape drawn;
    bool resembles;
  };
  const Case cases[] = {
      {"the same", triangle, true},
      {"a corner rounded off", {0.67f, Corners{{0.33f, 120}, {1.0f, 120}}, triangle.Bends}, true},
      {"two rounded off", sharp(0.67f, {{1.0f, 120}}), false},
      {"corners 0.08 along", sharp(0.67f, {{0.41f, 120}, {0.59f, 120}, {1.0f, 120}}), true},
      {"corners 0.1 along", sharp(0.67f, {{0.43f, 120}, {0.57f, 120}, {1.0f, 120}}), false},
      {"a square's four", sharp(0.75f, {{0.25f, 90}, {0.5f, 90}, {0.75f, 90}, {1.0f, 90}}), false},
      {"a corner more", sharp(0.67f, {{0.33f, 120}, {0.5f, 55}, {0.67f, 120}, {1.0f, 120}}), false},
      {"a close run on, 0.38 turns more", sharp(1.05f, triangle.Corners), true},
      {"0.43 turns more", sharp(1.1f, triangle.Corners), false},
      {"the other way round", sharp(-0.67f, triangle.Corners), false},
      {"a square, a corner rounded off: a bend more",
       {0.75f, Corners{{0.3f, 90}, {0.7f, 90}, {1.0f, 90}}, Corners{{0.3f, 90}, {0.5f, 90}, {0.7f, 90}, {1.0f, 90}}},
       false},
      {"a square short of its close: a square's bends", sharp(0.75f, {{0.3f, 90}, {0.62f, 90}, {0.95f, 90}}), false},
      {"a triangle's bends 20 degrees less", sharp(0.67f, {{0.33f, 100}, {0.67f, 100}, {1.0f, 100}}), true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.drawn.Resembles(triangle), c.resembles) << c.what;
}

}  // namespace
