// The drawing surface driven by scripted input: recorded points and stroke numbers, the
// pixel rules of the pen, and both ways a drawing is handed on.
#include "canvas_fixture.h"

#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "spellstride/core/DrawActions.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/gesture/PenStrokes.h"

namespace gesture_scene {
namespace {

using Points = std::vector<DollarPoint>;

// Keeps every drawing a notification delivers, and unsubscribes when it goes.
struct Received {
  explicit Received(Channel<const Points&>& notification) {
    subscriptions.subscribe<&Received::On>(notification, this);
  }
  void On(const Points& points) { drawings.push_back(points); }

  std::vector<Points> drawings;
  Subscriptions subscriptions;
};

using DrawableTest = CanvasFixture;

TEST_F(DrawableTest, RecordsOneCanvasPixelAFrameRoundingHalvesToEven) {
  press({10, 20});
  moveTo({2.5f, 3.5f});   // both halves: 2 is even, so is 4
  moveTo({62.5f, 0.5f});  // 62 and 0
  moveTo({62.5f, 0.5f});  // a finger held still records the same point again
  moveTo({10.25f, 5.75f});
  EXPECT_EQ(drawable->DrawPoints(), (Points{{10, 20, 0}, {2, 4, 0}, {62, 0, 0}, {62, 0, 0}, {10, 6, 0}}));
  EXPECT_EQ(drawable->StrokeIndex(), 0);
  release();
  EXPECT_EQ(drawable->StrokeIndex(), 1);
}

TEST_F(DrawableTest, OnlyAReleaseOverTheCanvasEndsAStroke) {
  press({10, 10});
  release();
  press({10, 30});
  moveTo({-10, 30});  // off the canvas: no point, and the previous position is forgotten
  moveTo({20, 30});
  release();
  press({40, 40});
  moveTo({-10, 40});
  release();  // off the canvas: the next stroke keeps the number
  tap({50, 50});
  EXPECT_EQ(drawable->DrawPoints(), (Points{{10, 10, 0}, {10, 30, 1}, {20, 30, 1}, {40, 40, 2}, {50, 50, 2}}));
  EXPECT_EQ(drawable->StrokeIndex(), 3);
  // Re-entering started a fresh stamp instead of a line from where the finger left.
  EXPECT_EQ(pixel(15, 30), kClean);
  EXPECT_EQ(pixel(20, 30), kRed);
}

TEST_F(DrawableTest, APressThatBeginsOffTheCanvasDrawsNothingUntilReleased) {
  press({-10, 10});
  moveTo({10, 10});
  moveTo({20, 10});
  EXPECT_TRUE(drawable->DrawPoints().empty());
  EXPECT_TRUE(painted().empty());
  release();
  EXPECT_EQ(drawable->StrokeIndex(), 1);  // released over the canvas, so it counts
  tap({5, 5});
  EXPECT_EQ(drawable->DrawPoints(), (Points{{5, 5, 1}}));
}

TEST_F(DrawableTest, ATapStampsASevenPixelSquareUploadedWithoutMips) {
  tap({20, 20});
  EXPECT_EQ(painted(), Square(17, 23, 17, 23));
  EXPECT_EQ(pixel(20, 20), kRed);
  EXPECT_FALSE(drawable->drawable_texture->lastUploadUpdatedMipmaps());
}

TEST_F(DrawableTest, StampsAreClippedAtEveryEdgeWithoutWrappingRound) {
  const struct {
    glm::vec2 at;
    std::vector<std::string> square;
  } cases[] = {
      {{1, 30}, Square(0, 4, 27, 33)},  // the x check: nothing spills onto the far edge
      {{62, 30}, Square(59, 63, 27, 33)}, {{30, 1}, Square(27, 33, 0, 4)},  // the position check, below the first row
      {{30, 62}, Square(27, 33, 59, 63)},                                   // and beyond the last
      {{0, 0}, Square(0, 3, 0, 3)},
  };
  for (const auto& c : cases) {
    tap(c.at);
    EXPECT_EQ(painted(), c.square) << c.at.x << "," << c.at.y;
    space();  // a clean canvas for the next case
  }
}

TEST_F(DrawableTest, ConsecutiveFramesAreJoinedByALineOfStamps) {
  press({10, 10});
  moveTo({30, 10});
  // Twenty float steps of 1/20 add up to just above 1, so the last stamp of the line falls
  // one pixel short of its end; the next frame starts from the end with a stamp of its own.
  EXPECT_EQ(painted(), Square(7, 32, 7, 13));
  moveTo({30, 10});
  EXPECT_EQ(painted(), Square(7, 33, 7, 13));
}

// The brush frame as it first was, kept as the reference for painting in place: the whole
// texture copied out, marked, copied back and uploaded without mips.
void WholeTextureFrame(engine::Texture& texture, glm::vec2 previous, glm::vec2 pixel) {
  std::vector<engine::Color32> copy = texture.GetPixels32();
  PenStrokes pen(copy, texture.width());
  const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
  if (previous == glm::vec2(0.0f))
    pen.MarkPixelsToColour(pixel, Inkpad::Drawable::Pen_Width, red);
  else
    pen.ColourBetween(previous, pixel, Inkpad::Drawable::Pen_Width, red);
  ASSERT_TRUE(texture.setPixels32(copy));
  texture.apply(false);
}

TEST_F(DrawableTest, PaintingInPlaceGivesTheWholeTextureCopysPixelsAndUploads) {
  // Canvas pixels of each stroke; one off the canvas breaks the line as the surface does.
  const std::vector<std::vector<glm::vec2>> strokes = {
      {{0, 5}, {0, 30}, {1, 60}, {0, 63}},       // along the left edge into the top corner
      {{10, 63}, {40, 63}, {63, 63}, {63, 40}},  // the top edge and down the right one
      {{50, 2}, {63, 0}, {60, 10}},              // through the bottom right corner
      {{2, 2}, {61, 61}, {3, 60}},               // across the whole canvas
      {{5, 5}, {0, 0}, {20, 3}},                 // (0, 0) reads as no previous position
      {{30, 30}, {-5, 30}, {10, 30}, {12, 31}},  // leaves and comes back: a fresh stamp
  };
  engine::Texture reference(kSide, kSide);
  engine::Texture& canvas = *drawable->drawable_texture;
  ASSERT_TRUE(reference.setPixels32(canvas.pixels()));
  const int uploadsBefore = canvas.uploadCount();
  const auto onCanvas = [](glm::vec2 p) { return p.x >= 0 && p.y >= 0 && p.x < kSide && p.y < kSide; };
  for (const auto& stroke : strokes) {
    glm::vec2 previous{0.0f};
    for (std::size_t i = 0; i < stroke.size(); ++i) {
      i == 0 ? press(stroke[i]) : moveTo(stroke[i]);
      if (onCanvas(stroke[i])) WholeTextureFrame(reference, previous, stroke[i]);
      previous = onCanvas(stroke[i]) ? stroke[i] : glm::vec2(0.0f);
      ASSERT_EQ(canvas.pixels(), reference.pixels())
          << "stroke from " << stroke[0].x << "," << stroke[0].y << ", frame " << i;
    }
    release();
  }
  // Every drawing frame still tells the renderer there are new pixels, without mips.
  EXPECT_EQ(canvas.uploadCount() - uploadsBefore, reference.uploadCount());
  EXPECT_FALSE(canvas.lastUploadUpdatedMipmaps());
  EXPECT_FALSE(canvas.hasPendingChanges());
}

TEST_F(DrawableTest, PixelZeroZeroStandsForNoPreviousPosition) {
  const auto drawThrough = [&](glm::vec2 corner) {
    press({20, 3});
    moveTo(corner);
    moveTo({20, 20});
    release();
    const bool joined = pixel(10, 12) == kRed;  // on the way from the corner to (20, 20)
    space();
    return joined;
  };
  EXPECT_TRUE(drawThrough({1, 1}));
  EXPECT_FALSE(drawThrough({0, 0}));
}

TEST_F(DrawableTest, SpaceWithNothingDrawnPublishesAnEmptyArrayToBothReceivers) {
  Received own(drawable->OnDrawFinished);
  Received channel(DrawActions::OnDrawFinished);
  space();
  EXPECT_EQ(own.drawings, std::vector<Points>{Points{}});
  EXPECT_EQ(channel.drawings, std::vector<Points>{Points{}});
  EXPECT_TRUE(drawable->drawable_texture->lastUploadUpdatedMipmaps());  // the reset ran
}

TEST_F(DrawableTest, StrokesAccumulateUntilSpacePublishesThemAsOneDrawing) {
  Received own(drawable->OnDrawFinished);
  Received channel(DrawActions::OnDrawFinished);
  press({10, 10});
  moveTo({20, 10});
  release();
  tap({30, 30});
  space();
  const Points drawn{{10, 10, 0}, {20, 10, 0}, {30, 30, 1}};
  EXPECT_EQ(own.drawings, std::vector<Points>{drawn});
  EXPECT_EQ(channel.drawings, std::vector<Points>{drawn});
  EXPECT_TRUE(drawable->DrawPoints().empty());
  EXPECT_EQ(drawable->StrokeIndex(), 0);
  EXPECT_TRUE(painted().empty());
  tap({5, 5});
  EXPECT_EQ(drawable->DrawPoints(), (Points{{5, 5, 0}}));
}

TEST_F(DrawableTest, FinishDrawHandsTheStrokeOnAndASecondFinishAnEmptyArray) {
  Received channel(DrawActions::OnDrawFinished);
  press({10, 10});
  moveTo({20, 20});
  DrawActions::FinishDraw.publish();
  DrawActions::FinishDraw.publish();
  EXPECT_EQ(channel.drawings, (std::vector<Points>{{{10, 10, 0}, {20, 20, 0}}, {}}));

  drawable->setEnabled(false);
  DrawActions::FinishDraw.publish();
  EXPECT_EQ(channel.drawings.size(), 2u);  // a disabled surface no longer listens
}

TEST_F(DrawableTest, OnATouchDeviceAReleaseOverTheCanvasMayCountTwice) {
  world.input().platform = engine::InputPlatform::Touch;
  press({10, 10});
  moveTo({20, 10});
  release();
  EXPECT_EQ(drawable->DrawPoints(), (Points{{10, 10, 0}, {20, 10, 0}}));
  EXPECT_EQ(drawable->StrokeIndex(), 2);  // the button's release and the touch's end
}

TEST_F(DrawableTest, TheParticlesFollowTheFingerOverTheCanvasAndStopOnRelease) {
  auto* trail = world.findFirst<engine::ParticleSystem>();
  ASSERT_NE(trail, nullptr);
  press({10, 20});
  EXPECT_TRUE(trail->isPlaying());
  // Canvas pixel (10, 20) is 22 and 12 units left of and below the centre, at the camera's depth.
  const glm::vec3 at = trail->transform().position();
  EXPECT_EQ(at, glm::vec3(-22.0f, -12.0f, -10.0f));
  release();
  EXPECT_FALSE(trail->isPlaying());
}

TEST_F(DrawableTest, TheTemplateBrushPaintsWithoutRecording) {
  drawable->current_brush = [this](glm::vec2 world_point) { drawable->BrushTemplate(world_point); };
  tap({20, 20});
  EXPECT_EQ(painted(), Square(17, 23, 17, 23));
  EXPECT_TRUE(drawable->DrawPoints().empty());
  drawable->SetPenBrush();
  tap({40, 40});
  EXPECT_EQ(drawable->DrawPoints(), (Points{{40, 40, 1}}));
}

TEST_F(DrawableTest, ASurfaceWithoutItsRendererAndColliderGetsThemSizedToTheSprite) {
  auto& bare = world.createObject("Bare");
  bare.setActive(false);
  auto& surface = bare.addComponent<Inkpad::Drawable>();
  surface.drawable_sprite = drawable->drawable_sprite;
  surface.drawable_texture = std::make_shared<engine::Texture>(kSide, kSide);
  bare.setActive(true);
  ASSERT_NE(bare.getComponent<engine::SpriteRenderer>(), nullptr);
  EXPECT_EQ(bare.getComponent<engine::SpriteRenderer>()->sprite, drawable->drawable_sprite);
  ASSERT_NE(bare.getComponent<engine::BoxCollider2D>(), nullptr);
  EXPECT_EQ(bare.getComponent<engine::BoxCollider2D>()->size, glm::vec2(64.0f, 64.0f));
  EXPECT_EQ(Inkpad::Drawable::drawable.get(), &surface);  // the surface created last
  {
    engine::World next;
    EXPECT_EQ(Inkpad::Drawable::drawable.get(), nullptr);  // the last one was another world's
  }
  EXPECT_EQ(Inkpad::Drawable::drawable.get(), &surface);
}

}  // namespace
}  // namespace gesture_scene
