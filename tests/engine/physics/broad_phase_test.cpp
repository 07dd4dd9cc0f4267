// The broad phase against testing every pair: the same overlapping pairs, each once and the
// earlier-starting box first, for boxes that share edges, sit inside one another, are flat,
// are left out of the candidates, or lack between them a trait the pair must have, whichever
// trait leads the sweep.
#include "engine/physics/broad_phase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <utility>

namespace engine {
namespace {

using Pairs = std::multiset<std::pair<std::size_t, std::size_t>>;

struct Scene {
  std::vector<Bounds> boxes;
  std::vector<std::uint8_t> traits;
  std::uint8_t wanted = 0;
  std::vector<std::size_t> candidates;
  std::uint8_t lead = 0;
};

Pairs sweptPairs(const Scene& s) {
  Pairs out;
  const int axis = 2;  // the scenes below spread most along z
  sweepAndPrune(s.boxes, s.traits, s.wanted, s.lead, s.candidates, [&](std::size_t i, std::size_t j) {
    EXPECT_LE(s.boxes[i].min()[axis], s.boxes[j].min()[axis]) << i << " before " << j;
    out.insert(std::minmax(i, j));
  });
  return out;
}

Pairs everyPair(const Scene& s) {
  Pairs out;
  for (std::size_t a = 0; a < s.candidates.size(); ++a)
    for (std::size_t b = a + 1; b < s.candidates.size(); ++b) {
      const std::size_t i = s.candidates[a], j = s.candidates[b];
      if (((s.traits[i] | s.traits[j]) & s.wanted) == s.wanted && s.boxes[i].intersects(s.boxes[j]))
        out.insert(std::minmax(i, j));
    }
  return out;
}

TEST(BroadPhaseTest, FindsExactlyThePairsThatTestingEveryPairFinds) {
  std::mt19937 random(7);
  // Whole-number positions and sizes make shared faces and equal starts common.
  std::uniform_int_distribution<int> at(0, 12), half(0, 3), trait(0, 7);
  const std::uint8_t leads[] = {0, 1, 2, 4};
  for (int round = 0; round < 80; ++round) {
    Scene s;
    s.wanted = round % 2 ? 7 : 0;  // every other round, every pair counts
    s.lead = s.wanted ? leads[round / 2 % 4] : 0;
    for (std::size_t i = 0; i < 40; ++i) {
      const glm::vec3 centre(at(random) / 4, at(random) / 4, at(random));
      s.boxes.push_back({centre, glm::vec3(half(random), half(random), half(random))});
      s.traits.push_back(static_cast<std::uint8_t>(trait(random)));
      if (i % 7 != 3) s.candidates.push_back(i);  // some boxes are not in the sweep at all
    }
    s.boxes.push_back({glm::vec3(1.0f, 1.0f, 6.0f), glm::vec3(0.5f, 0.5f, 100.0f)});  // a long floor under them all
    s.traits.push_back(2);
    s.candidates.push_back(s.boxes.size() - 1);
    const Pairs expected = everyPair(s);
    EXPECT_EQ(sweptPairs(s), expected) << "round " << round;
    EXPECT_FALSE(expected.empty()) << "round " << round;
  }
}

TEST(BroadPhaseTest, NoCandidatesOrOneGiveNoPairs) {
  Scene s{{{glm::vec3(0.0f), glm::vec3(1.0f)}, {glm::vec3(0.0f), glm::vec3(1.0f)}}, {1, 6}, 7, {}, 1};
  EXPECT_TRUE(sweptPairs(s).empty());
  s.candidates = {1};
  EXPECT_TRUE(sweptPairs(s).empty());
  s.candidates = {0, 1};
  EXPECT_EQ(sweptPairs(s), (Pairs{{0, 1}}));
  s.traits = {1, 2};  // nothing carries the third trait
  EXPECT_TRUE(sweptPairs(s).empty());
}

}  // namespace
}  // namespace engine
