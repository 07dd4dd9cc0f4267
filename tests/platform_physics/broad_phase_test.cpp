// The broad phase against testing every pair: the same overlapping pairs, each once, for
// boxes that share edges, sit inside one another, are flat, or are left out of the candidates.
#include "platform/physics/broad_phase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>

namespace engine {
namespace {

using Pairs = std::multiset<std::pair<std::size_t, std::size_t>>;

Pairs sweptPairs(const std::vector<Bounds>& boxes, const std::vector<std::size_t>& candidates) {
  Pairs out;
  sweepAndPrune(boxes, candidates, [&](std::size_t i, std::size_t j) { out.insert(std::minmax(i, j)); });
  return out;
}

Pairs everyPair(const std::vector<Bounds>& boxes, const std::vector<std::size_t>& candidates) {
  Pairs out;
  for (std::size_t a = 0; a < candidates.size(); ++a)
    for (std::size_t b = a + 1; b < candidates.size(); ++b)
      if (boxes[candidates[a]].intersects(boxes[candidates[b]])) out.insert(std::minmax(candidates[a], candidates[b]));
  return out;
}

TEST(BroadPhaseTest, FindsExactlyThePairsThatTestingEveryPairFinds) {
  std::mt19937 random(7);
  // Whole-number positions and sizes make shared faces and equal starts common.
  std::uniform_int_distribution<int> at(0, 12), half(0, 3);
  for (int round = 0; round < 50; ++round) {
    std::vector<Bounds> boxes;
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < 40; ++i) {
      boxes.push_back({glm::vec3(at(random), at(random), at(random) / 4), glm::vec3(half(random), half(random), half(random))});
      if (i % 7 != 3) candidates.push_back(i);  // some boxes are not in the sweep at all
    }
    boxes.push_back({glm::vec3(6.0f), glm::vec3(100.0f, 0.5f, 0.5f)});  // a long floor across them all
    candidates.push_back(boxes.size() - 1);
    EXPECT_EQ(sweptPairs(boxes, candidates), everyPair(boxes, candidates)) << "round " << round;
  }
}

TEST(BroadPhaseTest, NoCandidatesOrOneGiveNoPairs) {
  const std::vector<Bounds> boxes{{glm::vec3(0.0f), glm::vec3(1.0f)}, {glm::vec3(0.0f), glm::vec3(1.0f)}};
  EXPECT_TRUE(sweptPairs(boxes, {}).empty());
  EXPECT_TRUE(sweptPairs(boxes, {1}).empty());
  EXPECT_EQ(sweptPairs(boxes, {0, 1}), (Pairs{{0, 1}}));
}

}  // namespace
}  // namespace engine
