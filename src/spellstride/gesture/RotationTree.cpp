// The tree of the search's rotations, walked with the search's own float steps.
#include "spellstride/gesture/RotationTree.h"

#include "spellstride/gesture/DollarOneRecognizer.h"
#include "spellstride/gesture/GoldenSectionSearch.h"
#include "spellstride/gesture/Rotation.h"

namespace {

// Plays the golden-section search ahead of time for both outcomes of each comparison, so that a
// lane can later follow indices. The two starting rotations are kept apart, then Grow appends
// nodes depth first until the bracket stops narrowing.
RotationTree::Turn TurnOf(float angle) {
  const Rotation r = Rotation::Of(angle);
  return {r.Cos, r.Sin};
}

// Appends the node of `s` and, while the search narrows, both of its branches.
std::int32_t Grow(RotationTree& tree, const GoldenSection& s, RotationTree::Turn turn, float deltaTheta, float phi) {
  const auto at = static_cast<std::int32_t>(tree.nodes.size());
  // Both links start at the node itself, so a lane that has finished stays put while others go on.
  tree.nodes.push_back({turn, s.Narrows(deltaTheta), {at, at}});
  if (!tree.nodes[at].narrows) return at;
  for (const bool firstIsSmaller : {false, true}) {
    const GoldenSection next = s.Narrowed(firstIsSmaller, phi);
    // A smaller first value makes x1 the new angle to measure, otherwise x2; the other value is
    // carried over.
    const std::int32_t child = Grow(tree, next, TurnOf(firstIsSmaller ? next.x1 : next.x2), deltaTheta, phi);
    // Indexed again through at, since the recursion may have reallocated nodes.
    tree.nodes[at].next[firstIsSmaller] = child;
  }
  return at;
}

}  // namespace

RotationTree RotationTree::Of(float thetaA, float thetaB, float deltaTheta, float phi) {
  RotationTree tree;
  const GoldenSection start = GoldenSection::Start(thetaA, thetaB, phi);
  tree.first = TurnOf(start.x1);
  tree.second = TurnOf(start.x2);
  Grow(tree, start, {}, deltaTheta, phi);
  return tree;
}

const RotationTree& RotationTree::DollarOne() {
  static const RotationTree tree = Of(DollarOneRecognizer::ThetaA, DollarOneRecognizer::ThetaB,
                                      DollarOneRecognizer::DeltaTheta, DollarOneRecognizer::Phi);
  return tree;
}
