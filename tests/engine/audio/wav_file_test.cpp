// WAV files: PCM both ways, IMA ADPCM in, damaged files refused, and the shipped clips.
#include "engine/audio/wav_file.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/ima_adpcm.h"
#include "engine/audio/register_audio_types.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

// Feeds byte images of WAV files to the decoder, the inspector and the bare ADPCM block decoder,
// and checks the results against hand-worked samples or against each other. Most images start as
// encodeWav output whose header bytes are then overwritten in place, so the tests rely on that
// header being 44 bytes long, with the format chunk at offset 12 and the data size at offset 40.
// This helper turns an empty mono PCM file into an ADPCM file of one block; sizes are patched as
// single bytes, so a block must stay under 256 bytes. The last test loads the real clips from disk
// instead.
std::vector<std::uint8_t> adpcmWav(std::vector<std::uint8_t> block) {
  std::vector<std::uint8_t> wav = engine::encodeWav(22050, 1, {});
  wav[20] = 0x11;                                     // format tag
  wav[32] = static_cast<std::uint8_t>(block.size());  // block align
  wav[34] = 4;                                        // bits
  wav[40] = static_cast<std::uint8_t>(block.size());  // data size
  wav.insert(wav.end(), block.begin(), block.end());
  return wav;
}

TEST(WavFile, SixteenBitPcmComesBackAsItWasWritten) {
  const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 1234, -4321, 7};
  const engine::WavData wav = engine::decodeWav(engine::encodeWav(22050, 2, samples));
  ASSERT_TRUE(wav.ok()) << wav.error;
  EXPECT_EQ(wav.sampleRate, 22050);
  EXPECT_EQ(wav.channels, 2);
  // Samples are interleaved, so eight of them over two channels make four frames.
  EXPECT_EQ(wav.frames(), 4u);
  EXPECT_EQ(wav.samples, samples);
}

TEST(WavFile, ImaAdpcmFollowsTheStepTableAndSaturates) {
  // Header: first sample 0, step index 0. Nibble 7 adds 0 + 1 + 3 + 7 = 11 and moves the
  // index by 8 (step 16); nibble 0 then adds 16 >> 3 = 2.
  const engine::WavData small = engine::decodeWav(adpcmWav({0, 0, 0, 0, 0x07}));
  ASSERT_TRUE(small.ok()) << small.error;
  // One sample comes from the block header and two from the data byte 0x07, whose low nibble 7 is
  // decoded before its high nibble 0.
  EXPECT_EQ(small.samples, (std::vector<std::int16_t>{0, 11, 13}));

  // Sixty nibbles of 7 climb until the predictor is pinned at the top.
  std::vector<std::uint8_t> block = {0xF0, 0x7F, 60, 0};
  // The header starts the predictor at 0x7FF0 = 32752, only 15 below the top, with step index 60.
  // The 30 bytes added here hold the sixty nibbles, and with the header's own sample that makes
  // 61.
  block.resize(34, 0x77);
  const auto climbed = engine::decodeImaAdpcm(block, static_cast<int>(block.size()));
  ASSERT_EQ(climbed.size(), 61u);
  EXPECT_EQ(climbed.back(), 32767);
}

// A clip is checked and measured at load but decoded only when first heard: the count must be
// what decoding gives, for every block size and a short last block.
TEST(WavFile, InspectingCountsTheFramesDecodingGives) {
  // The sizes sit around the 4-byte block header: 0 and 3 bytes cannot hold one, 4 is a header
  // with no nibbles, and 1023 in blocks of 256 leaves a last block of 255.
  for (std::size_t blockAlign : {5u, 8u, 36u, 256u})
    for (std::size_t bytes : {0u, 3u, 4u, 5u, 9u, 100u, 1023u, 4096u}) {
      // A block header filled this way carries step index 0x5a = 90, past the last entry (88) of
      // the IMA step table, and the two counts must still match.
      const std::vector<std::uint8_t> data(bytes, 0x5a);
      EXPECT_EQ(engine::imaAdpcmSampleCount(bytes, static_cast<int>(blockAlign)),
                engine::decodeImaAdpcm(data, static_cast<int>(blockAlign)).size())
          << bytes << " bytes in blocks of " << blockAlign;
    }
  // Seven samples over two channels end in half a frame, which both readers must treat alike.
  std::vector<std::uint8_t> odd = engine::encodeWav(11025, 2, std::vector<std::int16_t>(7, 3));
  for (const auto& file : {engine::encodeWav(22050, 1, std::vector<std::int16_t>(9, 1)), odd,
                           adpcmWav({0, 0, 0, 0, 0x07, 0x12})}) {
    const engine::WavData decoded = engine::decodeWav(file), inspected = engine::inspectWav(file);
    ASSERT_TRUE(inspected.ok()) << inspected.error;
    EXPECT_EQ(inspected.frames(), decoded.frames());
    EXPECT_EQ(inspected.sampleRate, decoded.sampleRate);
    EXPECT_EQ(inspected.channels, decoded.channels);
    // With no samples kept, frames() has to come from the sizes in the file and not from the
    // length of this vector.
    EXPECT_TRUE(inspected.samples.empty());
  }
}

TEST(WavFile, DamagedOrForeignFilesAreRefusedWithAReason) {
  std::vector<std::uint8_t> truncated = engine::encodeWav(22050, 1, std::vector<std::int16_t>(10, 5));
  // The data size in the header still says 20 bytes, but only 16 are left.
  truncated.resize(truncated.size() - 4);
  std::vector<std::uint8_t> eightBit = engine::encodeWav(22050, 1, std::vector<std::int16_t>(4, 5));
  eightBit[34] = 8;
  std::vector<std::uint8_t> noFormat = engine::encodeWav(22050, 1, std::vector<std::int16_t>(4, 5));
  // The reader passes over the chunk it does not know and so meets the data first.
  noFormat[12] = 'x';  // the fmt chunk is no longer one
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF WAVE"},
      {"truncated data", truncated, "past the end"},
      {"8-bit PCM", eightBit, "unsupported format"},
      {"data before fmt", noFormat, "before a valid fmt"},
  };
  for (const auto& c : cases) {
    const engine::WavData wav = engine::decodeWav(c.bytes);
    EXPECT_NE(wav.error.find(c.reason), std::string::npos) << c.what << ": " << wav.error;
    // Inspection must give the very same error, or a damaged clip would pass at load and fail only
    // when it is first heard.
    EXPECT_EQ(engine::inspectWav(c.bytes).error, wav.error) << c.what;
  }
}

TEST(WavFile, EveryShippedClipLoadsAndAllTogetherStayUnderHalfAMegabyte) {
  engine::registerAudioTypes();
  engine::World world(SPELLSTRIDE_ASSETS_DIR);
  std::uintmax_t bytes = 0;
  int clips = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(SPELLSTRIDE_ASSETS_DIR) / "Audio")) {
    if (entry.path().extension() == ".wav") {
      bytes += entry.file_size();
      continue;
    }
    // Anything in the folder that is not a .wav is taken for a clip and loaded by its name without
    // the extension, so a stray file fails here.
    const auto clip = world.assets().load<engine::AudioClip>("Audio/" + entry.path().stem().string());
    ASSERT_TRUE(clip) << entry.path();
    EXPECT_TRUE(clip->sampleRate() == 22050 || clip->sampleRate() == 11025) << entry.path();
    EXPECT_GT(clip->seconds(), 0.02) << entry.path();
    // The spread between lowest and highest is measured, not the peak, so a constant offset counts
    // as silence too.
    const auto [low, high] = std::minmax_element(clip->samples().begin(), clip->samples().end());
    EXPECT_GT(*high - *low, 0.2f) << entry.path() << " is nearly silent";
    ++clips;
  }
  // An empty folder would otherwise pass, since the loop would check nothing.
  EXPECT_GT(clips, 0);
  EXPECT_LT(bytes, 500u * 1024u);
}

}  // namespace
