// Templates as raw and processed pairs, compared by value and counted as multisets.
#include "spellstride/gesture/PlayerTemplates.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Sample {
  const GestureTemplate* raw;
  const GestureTemplate* processed;
};

// The browser's libc++ has no std::bit_cast.
std::uint32_t Bits(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

// Bit for bit, as the file holds them: a NaN point is the same as itself.
bool SamePoint(const DollarPoint& a, const DollarPoint& b) {
  return Bits(a.Point.x) == Bits(b.Point.x) && Bits(a.Point.y) == Bits(b.Point.y) && a.StrokeIndex == b.StrokeIndex;
}

bool SameTemplate(const GestureTemplate& a, const GestureTemplate& b) {
  return a.Name == b.Name &&
         std::equal(a.Points->begin(), a.Points->end(), b.Points->begin(), b.Points->end(), SamePoint);
}

bool SameSample(const Sample& a, const Sample& b) {
  return SameTemplate(*a.raw, *b.raw) && SameTemplate(*a.processed, *b.processed);
}

// Lists out of step have been refused by the reader; the shorter length is all that pairs up.
std::vector<Sample> SamplesOf(const GesturesDataFields& data) {
  const std::size_t count = std::min(data.RawTemplates.size(), data.ProceedTemplates.size());
  std::vector<Sample> samples;
  samples.reserve(count);
  for (std::size_t i = 0; i < count; ++i) samples.push_back({&data.RawTemplates[i], &data.ProceedTemplates[i]});
  return samples;
}

// `from` without one match of each sample of `taken`, in order: a sample twice in `from` and
// once in `taken` stays once.
std::vector<Sample> Without(std::vector<Sample> from, const std::vector<Sample>& taken) {
  for (const Sample& sample : taken) {
    const auto match = std::find_if(from.begin(), from.end(), [&](const Sample& s) { return SameSample(s, sample); });
    if (match != from.end()) from.erase(match);
  }
  return from;
}

}  // namespace

bool SameTemplates(const GesturesDataFields& a, const GesturesDataFields& b) {
  const auto left = SamplesOf(a);
  const auto right = SamplesOf(b);
  return std::equal(left.begin(), left.end(), right.begin(), right.end(), SameSample);
}

GesturesDataFields CarryOverTemplates(const GesturesDataFields& player, const GesturesDataFields* base,
                                      const GesturesDataFields& shipped) {
  const auto mine = SamplesOf(player);
  const auto shippedSamples = SamplesOf(shipped);
  const auto was = base ? SamplesOf(*base) : shippedSamples;
  const auto added = Without(mine, was);
  const auto removed = base ? Without(was, mine) : std::vector<Sample>{};
  GesturesDataFields out;
  out.x = shipped.x;
  const auto append = [&out](const std::vector<Sample>& samples) {
    for (const Sample& sample : samples) {
      out.RawTemplates.push_back(*sample.raw);
      out.ProceedTemplates.push_back(*sample.processed);
    }
  };
  append(Without(shippedSamples, removed));
  append(added);
  return out;
}
