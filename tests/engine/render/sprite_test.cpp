// Sprite geometry, sprite files and the world bounds of a sprite renderer.
#include "engine/render/sprite.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/register_render_types.h"
#include "engine/render/sprite_renderer.h"
#include "expect_near.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::Sprite;
using test_support::expectNear;

// The bounds are the rect's size over the pixels per unit, and their centre is (0.5 - pivot) times
// that size, because the pivot sits at the origin.
TEST(SpriteTest, BoundsFollowRectPivotAndPixelsPerUnit) {
  auto texture = std::make_shared<engine::Texture>(256, 128);
  struct Case {
    Rect rect;
    glm::vec2 pivot;
    float ppu;
    glm::vec3 center, size;
  };
  // The first case gives 256 / 100 = 2.56 units about the origin. In the third, 64 / 32 = 2 units
  // with the pivot at (1, 0.25) puts the centre at (-1, 0.5). The rect's own offset of 64 in the
  // texture does not move it.
  for (const Case& c : {Case{{0, 0, 256, 128}, {0.5f, 0.5f}, 100, {0, 0, 0}, {2.56f, 1.28f, 0}},
                        Case{{0, 0, 256, 128}, {0.0f, 0.0f}, 128, {1.0f, 0.5f, 0}, {2.0f, 1.0f, 0}},
                        Case{{64, 0, 64, 64}, {1.0f, 0.25f}, 32, {-1.0f, 0.5f, 0}, {2.0f, 2.0f, 0}}}) {
    auto sprite = Sprite::create(texture, c.rect, c.pivot, c.ppu);
    ASSERT_TRUE(sprite);
    expectNear(sprite->bounds().center, c.center);
    expectNear(sprite->bounds().size(), c.size);
  }
}

TEST(SpriteTest, CreateRefusesAMissingTextureAndARectOutsideIt) {
  engine::LogCapture log;
  EXPECT_FALSE(Sprite::create(nullptr, {0, 0, 1, 1}));
  auto texture = std::make_shared<engine::Texture>(8, 8);
  // The rect starts inside the 8 x 8 texture but reaches 12 on both axes.
  EXPECT_FALSE(Sprite::create(texture, {4, 4, 8, 8}));
  // Zero pixels per unit would mean dividing by zero when the size is worked out.
  EXPECT_FALSE(Sprite::create(texture, {0, 0, 8, 8}, {0.5f, 0.5f}, 0.0f));
  // One error for each refused call, so none fails silently or reports twice.
  EXPECT_EQ(log.texts(engine::LogLevel::Error).size(), 3u);
}

struct SpriteAssetTest : ::testing::Test {
  // The asset types have to be registered before the first load, so that the store can turn a file
  // into a sprite.
  void SetUp() override { engine::registerRenderTypes(); }
  engine::World world{RENDER_TEST_DATA};
};

TEST_F(SpriteAssetTest, LoadsByPathWithItsTexture) {
  auto canvas = world.assets().load<Sprite>("Sprites/Canvas");
  ASSERT_TRUE(canvas);
  ASSERT_TRUE(canvas->texture);
  // Compares the two handles, not pixels: the sprite holds the same texture that a direct load
  // returns.
  EXPECT_EQ(canvas->texture, world.assets().load<engine::Texture>("Textures/Canvas")) << "one texture per path";
  EXPECT_EQ(canvas->rect, (Rect{0, 0, 64, 32})) << "no rect means the whole texture";
  // 64 x 32 pixels come out as 2 x 1 units, so 32 pixels make a unit here.
  expectNear(canvas->bounds().size(), {2.0f, 1.0f, 0.0f});

  auto corner = world.assets().load<Sprite>("Sprites/FlagCorner");
  ASSERT_TRUE(corner);
  EXPECT_EQ(corner->rect, (Rect{1, 0, 2, 1}));
  // A centre away from the origin shows that this sprite's pivot is not the middle of its rect.
  expectNear(corner->bounds().center, {0.5f, 0.25f, 0.0f});
}

TEST_F(SpriteAssetTest, BadFileFallsBackToTheWholeTextureWithErrors) {
  engine::LogCapture log;
  auto outside = world.assets().load<Sprite>("Sprites/Outside");
  // A bad field does not fail the load: the sprite arrives with usable values in place of the bad
  // ones, and the log says why.
  ASSERT_TRUE(outside);
  EXPECT_EQ(outside->rect, (Rect{0, 0, 3, 2}));
  EXPECT_EQ(outside->pixelsPerUnit, 100.0f);
  EXPECT_EQ(log.texts(engine::LogLevel::Error).size(), 2u);
  EXPECT_TRUE(log.contains("Sprites/Outside: rect is not inside its 3 x 2 texture"));
}

TEST_F(SpriteAssetTest, RendererBoundsTakeTheTransformIntoAccount) {
  auto& o = world.createObject("Canvas");
  auto& renderer = o.addComponent<engine::SpriteRenderer>();
  // A renderer without a sprite has bounds of no size.
  expectNear(renderer.bounds().size(), glm::vec3(0.0f));

  renderer.sprite = Sprite::create(std::make_shared<engine::Texture>(200, 100), {0, 0, 200, 100});  // 2 x 1 units
  o.transform().setLocalPosition({10, 0, 5});
  // The 2 x 1 sprite becomes 2 * 3 = 6 by 1 * 2 = 2.
  o.transform().setLocalScale({3, 2, 1});
  expectNear(renderer.bounds().center, {10, 0, 5});
  expectNear(renderer.bounds().size(), {6, 2, 0});

  // Back to no scaling, so that the next size comes from the turn alone.
  o.transform().setLocalScale(glm::vec3(1.0f));
  o.transform().setEulerAngles({0, 0, 90});  // a quarter turn in the screen plane swaps width and height
  expectNear(renderer.bounds().size(), {1, 2, 0});
}

}  // namespace
