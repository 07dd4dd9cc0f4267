// The $1 templates of one recognition laid side by side, one per lane, and the rotation search
// run over them a group at a time at the chosen lane width.
#pragma once

#include "spellstride/gesture/LaneWidth.h"
#include "spellstride/gesture/RotatedCandidate.h"

#include <memory>
#include <vector>

class TemplateLanes {
 public:
  // A template taking part: its point array, which names it, and its cached normalisation.
  struct Member {
    const std::shared_ptr<const PointList>* array;
    const LanePoints* points;
  };

  // distances[k]: GoldenSectionMinimum of the drawing's DistanceAtAngle to members[k], each of
  // the drawing's point count. widest is one of SupportedLaneWidths(). The lanes are laid out
  // again only when the members, the count or the width changed since the last call.
  void Search(RotatedCandidate& drawing, const std::vector<Member>& members, LaneWidth widest,
              std::vector<float>& distances);

 private:
  struct Group {
    std::size_t first, size;  // members[first] to members[first + size - 1]
    int width;
    std::size_t offset;  // where the group's points start in _x and _y
  };

  // The narrowest width that takes `remaining` templates at once, or the widest allowed.
  static int GroupWidth(std::size_t remaining, LaneWidth widest);
  bool Holds(const std::vector<Member>& members, std::size_t count, LaneWidth widest) const;
  void Lay(const std::vector<Member>& members, std::size_t count, LaneWidth widest);
  void SearchGroup(const RotatedCandidate& drawing, const Group& group, float* out) const;

  std::vector<std::weak_ptr<const PointList>> _arrays;
  std::size_t _count = 0;
  LaneWidth _widest = LaneWidth::One;
  std::vector<Group> _groups;
  std::vector<float> _x, _y;  // point i of lane l at [offset + i * width + l]; spare lanes hold 0
};
