// The standard IMA step table and its index walk.
#include "engine/audio/ima_adpcm.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Expands blocks of 4-bit codes into 16-bit samples by tracking a predictor and a step index. Each
// block's header sets both afresh, so blocks decode independently. decodeImaAdpcm passes nibbles
// in order to Channel::next, which moves the predictor and then picks the following step.
// imaAdpcmSampleCount walks the same block layout, so the two must change together.
constexpr std::array<int, 89> kSteps = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr std::array<int, 16> kIndexMoves = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

struct Channel {
  int predictor = 0;
  int index = 0;

  std::int16_t next(int nibble) {
    const int step = kSteps[static_cast<std::size_t>(index)];
    // Each shift truncates on its own, so summing first would change the output. At index 0 (step
    // 7), nibble 5 gives 0 + 1 + 7 = 8, then the index moves to 4 (step 11).
    int diff = step >> 3;
    if (nibble & 1) diff += step >> 2;
    if (nibble & 2) diff += step >> 1;
    if (nibble & 4) diff += step;
    predictor = std::clamp(nibble & 8 ? predictor - diff : predictor + diff, -32768, 32767);
    index = std::clamp(index + kIndexMoves[static_cast<std::size_t>(nibble)], 0, 88);
    return static_cast<std::int16_t>(predictor);
  }
};

}  // namespace

std::vector<std::int16_t> decodeImaAdpcm(std::span<const std::uint8_t> data, int blockAlign) {
  std::vector<std::int16_t> out;
  // A block this small has no room for codes, and a zero size would never advance the loop.
  if (blockAlign <= 4) return out;
  for (std::size_t start = 0; start + 4 <= data.size(); start += static_cast<std::size_t>(blockAlign)) {
    const auto block =
        data.subspan(start, std::min<std::size_t>(static_cast<std::size_t>(blockAlign), data.size() - start));
    Channel channel;
    channel.predictor = static_cast<std::int16_t>(block[0] | (block[1] << 8));
    // The header byte can reach 255, but kSteps ends at index 88.
    channel.index = std::clamp<int>(block[2], 0, 88);
    out.push_back(static_cast<std::int16_t>(channel.predictor));
    for (std::size_t i = 4; i < block.size(); ++i) {
      out.push_back(channel.next(block[i] & 0x0F));
      out.push_back(channel.next(block[i] >> 4));
    }
  }
  return out;
}

std::size_t imaAdpcmSampleCount(std::size_t bytes, int blockAlign) {
  if (blockAlign <= 4) return 0;
  const auto block = static_cast<std::size_t>(blockAlign);
  std::size_t count = 0;
  // Each block, the last one perhaps short, is its header's sample and two per byte after it.
  for (std::size_t start = 0; start + 4 <= bytes; start += block) count += 1 + 2 * (std::min(block, bytes - start) - 4);
  return count;
}

}  // namespace engine
