// Every rotation the $1 golden-section search can try, in a tree by the branches it takes:
// lanes at different places of the search look their rotation up instead of computing it.
#pragma once

#include <cstdint>
#include <vector>

struct RotationTree {
  struct Turn {
    float Cos = 1.0f, Sin = 0.0f;
  };
  // A place in the search: the rotation measured on arriving there, whether the search goes
  // on, and where to (next[1] when the first of the two values was the smaller).
  struct Node {
    Turn turn;
    bool narrows = false;
    std::int32_t next[2] = {0, 0};
  };

  Turn first, second;       // the two rotations measured before any narrowing
  std::vector<Node> nodes;  // nodes[0]: the start, whose own turn is unused

  // The tree of DollarOneRecognizer's constants, built once.
  static const RotationTree& DollarOne();
  static RotationTree Of(float thetaA, float thetaB, float deltaTheta, float phi);
};
