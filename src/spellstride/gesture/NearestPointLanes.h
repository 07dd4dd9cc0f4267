// The $P matcher's wide kernels on 8 or 16 lanes: the bound's nearest-point search (every
// candidate point against every template point), the match's distance tables and the greedy
// scan for the nearest free point.
#pragma once

#include <cstddef>

struct NearestSearch {
  std::size_t count = 0;   // candidate points
  std::size_t stride = 0;  // template points, padded with NaN to a multiple of 16
  const float* candidateX = nullptr;
  const float* candidateY = nullptr;
  const float* templateX = nullptr;
  const float* templateY = nullptr;
  // Out: per candidate point and per template slot, the smallest squared distance, +infinity
  // when none is below it. Smallest values do not depend on the order they are taken in.
  float* rowSquared = nullptr;
  float* columnSquared = nullptr;
};

inline constexpr std::size_t kNearestStride = 16;

// Every distance from the `count` points (fromX, fromY) to the `stride` points (toX, toY),
// row by row into out (count × stride), as Recognizer::Distance forms them.
struct DistanceTable {
  std::size_t count = 0;
  std::size_t stride = 0;
  const float* fromX = nullptr;
  const float* fromY = nullptr;
  const float* toX = nullptr;
  const float* toY = nullptr;
  float* out = nullptr;
};

// A slot of the other cloud and its distance.
struct FreeChoice {
  std::size_t slot = 0;
  float distance = 0.0f;
};
// The greedy match's scan of one row (stride distances, NaN past the points) plus `taken`
// (0 for a free slot, +infinity for a matched one); see PointCloudMatcher.cpp's NearestFree.
using NearestFreeScan = FreeChoice (*)(const float* row, const float* taken, std::size_t stride);

#if defined(SPELLSTRIDE_EIGHT_LANES)
void NearestEightLanes(const NearestSearch& search);
FreeChoice NearestFreeEightLanes(const float* row, const float* taken, std::size_t stride);
void DistancesEightLanes(const DistanceTable& table);
#endif
#if defined(SPELLSTRIDE_SIXTEEN_LANES)
void NearestSixteenLanes(const NearestSearch& search);
FreeChoice NearestFreeSixteenLanes(const float* row, const float* taken, std::size_t stride);
void DistancesSixteenLanes(const DistanceTable& table);
#endif
