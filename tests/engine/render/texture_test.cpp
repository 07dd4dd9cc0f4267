// Texture pixels, uploads, the mip chain and loading from PNG files.
#include "engine/render/texture.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/image_codec.h"
#include "engine/render/register_render_types.h"

#include "../../support/temp_dir.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::Color32;
using engine::Texture;

// Both 1.5 and 2.5 must give 2, which tells ties to even from rounding half up, where 2.5 would
// give 3. Values outside 0 to 1 stop at 0 and 255 instead of wrapping round.
TEST(Color32Test, RoundsHalfToEvenAndClamps) {
  struct Case {
    float in;
    std::uint8_t out;
  };
  // 0.5 * 255 = 127.5 and 0.502 * 255 = 128.01; ties go to the even neighbour.
  for (const Case& c : {Case{0.5f, 128}, Case{1.5f / 255.0f, 2}, Case{2.5f / 255.0f, 2}, Case{-1.0f, 0},
                        Case{2.0f, 255}, Case{0.502f, 128}}) {
    EXPECT_EQ(Color32::from({c.in, 0, 0, 0}).r, c.out) << c.in;
  }
}

TEST(TextureTest, BlocksReadAndWriteRowsFromTheBottomUp) {
  Texture t(4, 3);
  // A block is listed row by row from its lowest row, so 1 and 2 are the lower pair and 3 and 4
  // the upper pair.
  const std::vector<Color32> block{{1, 0, 0, 255}, {2, 0, 0, 255}, {3, 0, 0, 255}, {4, 0, 0, 255}};
  ASSERT_TRUE(t.setPixels32(1, 1, 2, 2, block));
  const std::vector<Color32> all = t.GetPixels32();
  EXPECT_EQ(all[1 * 4 + 1], block[0]);  // row 1 of the texture is the block's first row
  EXPECT_EQ(all[1 * 4 + 2], block[1]);
  // Pixel (x, y) is at y * width + x, so the block's second row begins at 2 * 4 + 1 = 9.
  EXPECT_EQ(all[2 * 4 + 1], block[2]);
  // A pixel outside the block keeps the value it had when the texture was made.
  EXPECT_EQ(all[0], Color32{});
  EXPECT_EQ(t.GetPixels32(1, 2, 2, 1), (std::vector<Color32>{block[2], block[3]}));

  t.setPixel(3, 0, {1.0f, 0.0f, 0.0f, 1.0f});
  // Exact equality holds because 0 and 1 become the bytes 0 and 255 and come back unchanged.
  EXPECT_EQ(t.GetPixel(3, 0), glm::vec4(1, 0, 0, 1));
  const std::vector<glm::vec4> floats = t.GetPixels(3, 0, 1, 1);
  ASSERT_EQ(floats.size(), 1u);
  EXPECT_EQ(floats[0], glm::vec4(1, 0, 0, 1));
}

TEST(TextureTest, BadBlocksAndCountsAreRefusedWithAMessage) {
  engine::LogCapture log;
  Texture t(4, 4);
  const std::vector<Color32> before = t.GetPixels32();
  // Columns 3 and 4 are asked for, but the last column is 3. The block is refused whole, not cut
  // to fit.
  EXPECT_FALSE(t.setPixels32(3, 3, 2, 2, std::vector<Color32>(4, {9, 9, 9, 9})));  // runs off the corner
  EXPECT_FALSE(t.setPixels32(std::vector<Color32>(15)));                           // one pixel short
  EXPECT_FALSE(t.setPixels(-1, 0, 1, 1, {glm::vec4(1.0f)}));
  // A read outside the texture returns no pixels at all, so callers have to check for an empty
  // result.
  EXPECT_TRUE(t.GetPixels32(0, 0, 5, 1).empty());
  // A refused write leaves nothing half written.
  EXPECT_EQ(t.GetPixels32(), before);
  // Three writes and one read were refused, each with one message.
  EXPECT_EQ(log.texts(engine::LogLevel::Error).size(), 4u);
  EXPECT_TRUE(log.contains("was given 15 pixels for a block of 16"));
}

TEST(TextureTest, GetPixelFollowsTheWrapMode) {
  Texture t(3, 1);
  ASSERT_TRUE(t.setPixels32({{10, 0, 0, 0}, {20, 0, 0, 0}, {30, 0, 0, 0}}));
  struct Case {
    engine::TextureWrapMode mode;
    int x;
    int expected;
  };
  using M = engine::TextureWrapMode;
  // With pixels 10, 20, 30, Repeat takes x 3 to 0 and x -1 to 2. Clamp stops at the ends. Mirror
  // walks 0, 1, 2, 2, 1, 0, so x 3 gives the last pixel again, x 5 the first, and x -1 the first
  // as well.
  for (const Case& c : {Case{M::Repeat, 3, 10}, Case{M::Repeat, -1, 30}, Case{M::Clamp, 7, 30}, Case{M::Clamp, -4, 10},
                        Case{M::Mirror, 3, 30}, Case{M::Mirror, 5, 10}, Case{M::Mirror, -1, 10}}) {
    // The mode is applied when a pixel is read, so changing it needs no new upload.
    t.wrapMode = c.mode;
    EXPECT_EQ(Color32::from(t.GetPixel(c.x, 0)).r, c.expected) << "x " << c.x;
  }
}

TEST(TextureTest, ApplyCountsUploadsAndBuildsMipsOnlyWhenAsked) {
  Texture t(4, 2);
  ASSERT_EQ(t.mipmapCount(), 3);  // 4x2, 2x1, 1x1
  EXPECT_EQ(t.mipSize(1), glm::ivec2(2, 1));
  EXPECT_EQ(t.mipSize(2), glm::ivec2(1, 1));
  // Opaque black everywhere, so that averaging into the smaller levels leaves the alpha at 255.
  std::vector<Color32> px(8, Color32{0, 0, 0, 255});
  // Indices 4 and 5 are x 0 and 1 of the second row, since a row is 4 wide.
  px[0] = px[1] = px[4] = px[5] = {200, 100, 0, 255};  // the left 2x2 quarter
  ASSERT_TRUE(t.setPixels32(px));
  EXPECT_TRUE(t.hasPendingChanges());

  // Sends the pixels without rebuilding the smaller levels, and still clears the pending mark.
  t.apply(false);
  EXPECT_EQ(t.uploadCount(), 1);
  EXPECT_FALSE(t.lastUploadUpdatedMipmaps());
  EXPECT_FALSE(t.hasPendingChanges());
  EXPECT_EQ(t.mipLevel(1)[0], Color32{}) << "an upload without mips leaves the chain as it was";

  t.apply(true);
  EXPECT_EQ(t.uploadCount(), 2);
  EXPECT_TRUE(t.lastUploadUpdatedMipmaps());
  // Each pixel of level 1 averages a 2 x 2 block. The left block is all one colour and the right
  // one is black, so neither colour changes.
  EXPECT_EQ(t.mipLevel(1)[0], (Color32{200, 100, 0, 255}));
  EXPECT_EQ(t.mipLevel(1)[1], (Color32{0, 0, 0, 255}));
  // The last level averages those two: (200 + 0) / 2 = 100 and (100 + 0) / 2 = 50.
  EXPECT_EQ(t.mipLevel(2)[0], (Color32{100, 50, 0, 255}));

  t.setPixels32(std::vector<Color32>(8, Color32{}));
  t.apply(false);
  EXPECT_EQ(t.mipLevel(2)[0], (Color32{100, 50, 0, 255})) << "stale until the next upload with mips";
}

TEST(TextureTest, PixelsEditedInPlaceArePendingUntilTheNextUpload) {
  Texture t(4, 2);
  // Clears the pending state of a new texture, so that what follows comes from the edit alone.
  t.apply(true);
  const int uploads = t.uploadCount();
  // Asking for the span already marks the texture as changed, before any write, because the
  // texture cannot see what is written through it. Take a new span after an upload, or later
  // writes may go unmarked.
  std::span<Color32> pixels = t.editPixels();
  ASSERT_EQ(pixels.size(), 8u);
  EXPECT_TRUE(t.hasPendingChanges());
  pixels[5] = {255, 0, 0, 255};  // x 1 of the second row
  EXPECT_EQ(t.GetPixel(1, 1), glm::vec4(1, 0, 0, 1));
  t.apply(false);
  EXPECT_EQ(t.uploadCount(), uploads + 1) << "a renderer keyed on the upload count sees the change";
  EXPECT_FALSE(t.hasPendingChanges());
  // The upload at the start built this level from blank pixels, and the red pixel has not reached
  // it.
  EXPECT_EQ(t.mipLevel(1)[0], Color32{}) << "no mips on an upload without them";
}

TEST(TextureTest, FillPixelsSetsEveryPixelInPlace) {
  const Color32 colour{12, 34, 56, 78};
  // The counts are 1, 3, 15 and 518400 pixels, so a fill that works in larger chunks is also tried
  // on textures smaller than a chunk and on leftovers.
  for (const glm::ivec2 size : {glm::ivec2(1, 1), glm::ivec2(3, 1), glm::ivec2(5, 3), glm::ivec2(540, 960)}) {
    Texture t(size.x, size.y, false);
    // Without this upload the pending check below could pass without the fill marking anything.
    t.apply(false);
    t.fillPixels(colour);
    EXPECT_TRUE(t.hasPendingChanges()) << size.x << " x " << size.y;
    EXPECT_EQ(t.pixels(), std::vector<Color32>(static_cast<std::size_t>(size.x) * size.y, colour))
        << size.x << " x " << size.y;
  }
}

TEST(TextureTest, OddSizesAndTexturesWithoutAChain) {
  Texture odd(5, 3);
  // Each side is halved and rounded down but never below 1: 5 to 2 to 1, and 3 to 1 to 1.
  EXPECT_EQ(odd.mipmapCount(), 3);  // 5x3, 2x1, 1x1
  EXPECT_EQ(odd.mipSize(1), glm::ivec2(2, 1));
  // With one colour throughout, an average must give that colour back. A level that read past the
  // odd edge or weighted it wrongly would show something else.
  odd.setPixels32(std::vector<Color32>(15, Color32{90, 90, 90, 90}));
  odd.apply();
  EXPECT_EQ(odd.mipLevel(2)[0], (Color32{90, 90, 90, 90}));

  Texture flat(4, 4, false);
  EXPECT_EQ(flat.mipmapCount(), 1);
  // There are no smaller levels to build, so the texture reports that none were updated even
  // though they were asked for.
  flat.apply(true);
  EXPECT_FALSE(flat.lastUploadUpdatedMipmaps());
  // A level the texture does not have comes back empty.
  EXPECT_TRUE(flat.mipLevel(1).empty());
}

TEST(TextureTest, ImpossibleSizesGiveAnEmptyTextureThatIgnoresPixels) {
  engine::LogCapture log;
  Texture t(0, -5);
  EXPECT_EQ(t.width(), 0);
  EXPECT_TRUE(log.contains("size 0 x -5 is outside 1..8192"));
  // An empty texture has no storage, so the write must be dropped, and the read below gives zeros
  // instead of reaching for a pixel.
  t.setPixel(0, 0, glm::vec4(1.0f));
  EXPECT_EQ(t.GetPixel(0, 0), glm::vec4(0.0f));
  EXPECT_TRUE(t.GetPixels().empty());
}

struct TextureAssetTest : ::testing::Test {
  // The store needs the texture type registered before these tests load anything by path.
  void SetUp() override { engine::registerRenderTypes(); }
  engine::World world{RENDER_TEST_DATA};
};

TEST_F(TextureAssetTest, PngLoadsWithTheBottomRowFirst) {
  auto flag = world.assets().load<Texture>("Textures/Flag");
  ASSERT_TRUE(flag);
  ASSERT_EQ(flag->width(), 3);
  ASSERT_EQ(flag->height(), 2);
  EXPECT_EQ(flag->wrapMode, engine::TextureWrapMode::Clamp);
  EXPECT_EQ(flag->filterMode, engine::FilterMode::Point);
  // Loading ends with one upload, so the texture is ready to draw without a call from the user.
  EXPECT_EQ(flag->uploadCount(), 1);
  const std::vector<Color32> px = flag->GetPixels32();
  EXPECT_EQ(px[0], (Color32{255, 255, 255, 255}));  // the file's bottom-left
  EXPECT_EQ(px[1], (Color32{0, 0, 0, 128}));
  // Rows are 3 wide, so index 3 starts the upper row. PNG stores its top row first, so loading has
  // to reverse the rows.
  EXPECT_EQ(px[3], (Color32{255, 0, 0, 255}));  // the file's top-left
  EXPECT_EQ(px[5], (Color32{0, 0, 255, 255}));
}

TEST_F(TextureAssetTest, EncodedPngReadsBackTheSamePixels) {
  Texture t(2, 2);
  // All sixteen bytes differ, so a swapped row, column or channel would show up.
  t.setPixels32({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}});
  const std::vector<std::uint8_t> png = t.EncodeToPNG();
  ASSERT_FALSE(png.empty());
  const auto back = engine::ImageCodec::decode(png);
  ASSERT_TRUE(back.ok()) << back.error;
  // Encoding and decoding have to agree on the row order. If only one of them turned the rows
  // over, the picture would come back upside down.
  EXPECT_EQ(back.pixels, t.GetPixels32());
}

TEST_F(TextureAssetTest, BlankTextureFromJsonAndBrokenImagesReportTheFile) {
  auto canvas = world.assets().load<Texture>("Textures/Canvas");
  ASSERT_TRUE(canvas);
  EXPECT_EQ(canvas->width(), 64);
  EXPECT_EQ(canvas->height(), 32);
  EXPECT_EQ(canvas->mipmapCount(), 1);

  // Starts after the blank texture has loaded, so the count below covers the broken one only.
  engine::LogCapture log;
  auto broken = world.assets().load<Texture>("Textures/Broken");
  ASSERT_TRUE(broken) << "the asset exists, only its picture is missing";
  EXPECT_EQ(broken->width(), 0);
  ASSERT_EQ(log.texts(engine::LogLevel::Error).size(), 1u);
  EXPECT_NE(log.texts(engine::LogLevel::Error)[0].find("Textures/Broken: image 'Textures/Corrupt.png'"),
            std::string::npos);

  // Loading a picture directly gives nothing on failure, while the store gives an empty texture
  // for an asset whose picture fails.
  EXPECT_FALSE(Texture::fromFile(std::string(RENDER_TEST_DATA) + "/Textures/Missing.png"));
  EXPECT_TRUE(log.contains("No such file or directory"));

  // A picture named outside the assets folder is not read, even where a file is there.
  auto outside = world.assets().load<Texture>("Textures/Outside");
  ASSERT_TRUE(outside);
  // The asset itself loads, but it stays empty like the broken one, so a caller has to look at the
  // size and not only at the handle.
  EXPECT_EQ(outside->width(), 0);
  EXPECT_TRUE(log.contains("Textures/Outside: image '../data/Textures/Flag.png': not a path inside the assets folder"));
}

// A pipe would block a plain read for ever, and a few bytes may claim gigabytes of pixels.
TEST_F(TextureAssetTest, APipeAPictureClaimingAHugeSizeOrOneNotAPngIsRefusedWithoutUnpackingIt) {
  const test_support::TempDir assets;
  std::filesystem::create_directories(assets / "Textures");
  ASSERT_EQ(::mkfifo((assets / "Textures" / "Pipe.png").c_str(), 0600), 0);
  Texture small(2, 2);
  // Starting from a real PNG keeps the signature valid, so the file gets as far as the size check.
  std::vector<std::uint8_t> png = small.EncodeToPNG();
  // The width and height fill bytes 16 to 23, so the file must be longer than that before bytes 18
  // and 22 are changed.
  ASSERT_GT(png.size(), 24u);
  // The header's checksum is left as it was. The expected message is about the size, so the size
  // has to be judged before the checksum or the pixels.
  png[18] = png[22] = 0x3E;  // IHDR width and height: 2 becomes 0x3E02, 15874 (1 GB of pixels)
  std::ofstream(assets / "Textures" / "Huge.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // stb would take these 27 bytes for a TGA of 7972 x 4112 pixels, all but a few made up.
  std::ofstream(assets / "Textures" / "Tga.png", std::ios::binary)
      << std::string("R\0\2\x10\3\3~\x10\0\0\x10~$\x1f\x10\x10\x10\x10\4\x10\x10\x10\x10\x10\x10\x10\x10", 27);
  const std::pair<const char*, const char*> cases[] = {
      {"Pipe", "not a regular file (a pipe)"}, {"Huge", "too large (15874 x 15874"}, {"Tga", "not a PNG file"}};
  // A store on the temporary folder, so these files stay out of the shared test data.
  engine::AssetStore store(assets.path());
  for (const auto& [name, why] : cases) {
    // Each picture gets a small asset file naming it. The stream is a temporary that closes at the
    // end of the statement, so the file is complete before it is loaded.
    std::ofstream(assets / "Textures" / (std::string(name) + ".json"))
        << R"({"type": "Texture", "fields": {"image": "Textures/)" << name << R"(.png"}})";
    // A new capture for each case keeps the count of one error from adding up over the loop.
    engine::LogCapture log;
    const auto texture = store.load<Texture>(std::string("Textures/") + name);
    ASSERT_TRUE(texture) << name;
    EXPECT_EQ(texture->width(), 0) << name;
    ASSERT_EQ(log.texts(engine::LogLevel::Error).size(), 1u) << name;
    // Only the reason is looked for, as the full message also holds other text.
    EXPECT_NE(log.texts(engine::LogLevel::Error)[0].find(why), std::string::npos)
        << log.texts(engine::LogLevel::Error)[0];
  }
}

}  // namespace
