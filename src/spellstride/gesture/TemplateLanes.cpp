// Grouping templates into lanes; a group of one is measured the way it always was.
#include "spellstride/gesture/TemplateLanes.h"

#include "spellstride/gesture/DollarOneRecognizer.h"
#include "spellstride/gesture/GoldenSectionSearch.h"
#include "spellstride/gesture/RotationSearchLanes.h"

#include <algorithm>

// Lays the templates of one recognition out in groups, one template per lane, and finds each
// template's distance from the drawing. Search asks Holds whether the stored layout still fits the
// call, has Lay rebuild it if not, then goes through _groups, with a group of width 1 measured
// directly and a wider one handed to SearchGroup. Lay takes its widths from GroupWidth: if 1, 4
// and 8 are supported and 8 is the widest allowed, 11 templates become a full group of 8 and a
// group of 3 in width 4, with one spare lane.
int TemplateLanes::GroupWidth(std::size_t remaining, LaneWidth widest) {
  for (const LaneWidth w : SupportedLaneWidths())
    if (w <= widest && static_cast<std::size_t>(w) >= remaining) return static_cast<int>(w);
  return static_cast<int>(widest);
}

// Members are compared position by position, so the same templates in another order count as a
// change. The points themselves are not compared: a member's normalisation must stay the same
// while its array and the count do.
bool TemplateLanes::Holds(const std::vector<Member>& members, std::size_t count, LaneWidth widest) const {
  if (count != _count || widest != _widest || members.size() != _arrays.size()) return false;
  // The same arrays, alive: a weak pointer keeps its control block, so a new array is never
  // taken for a freed one.
  for (std::size_t k = 0; k < members.size(); ++k)
    if (_arrays[k].expired() || _arrays[k].owner_before(*members[k].array) ||
        members[k].array->owner_before(_arrays[k]))
      return false;
  return true;
}

void TemplateLanes::Lay(const std::vector<Member>& members, std::size_t count, LaneWidth widest) {
  // Held weakly, so the layout does not keep the arrays of removed templates alive.
  _arrays.assign(members.size(), {});
  for (std::size_t k = 0; k < members.size(); ++k) _arrays[k] = *members[k].array;
  _count = count;
  _widest = widest;
  _groups.clear();
  _x.clear();
  _y.clear();
  for (std::size_t first = 0; first < members.size();) {
    const int width = GroupWidth(members.size() - first, widest);
    const auto w = static_cast<std::size_t>(width);
    // The offset is the length of _x before this group is added: with 64 points, a group of width
    // 8 starts at 0 and the next at 512. A group of width 1 adds nothing to _x and _y.
    const Group group{first, std::min(members.size() - first, w), width, _x.size()};
    if (width > 1) {
      _x.resize(group.offset + count * w, 0.0f);
      _y.resize(group.offset + count * w, 0.0f);
      for (std::size_t l = 0; l < group.size; ++l)
        for (std::size_t i = 0; i < count; ++i) {
          // Point i of all lanes lies together: in width 4, point 5 of lane 2 is at offset + 22.
          _x[group.offset + i * w + l] = members[first + l].points->x[i];
          _y[group.offset + i * w + l] = members[first + l].points->y[i];
        }
    }
    _groups.push_back(group);
    first += group.size;
  }
}

void TemplateLanes::Search(RotatedCandidate& drawing, const std::vector<Member>& members, LaneWidth widest,
                           std::vector<float>& distances) {
  if (!Holds(members, drawing.Count(), widest)) Lay(members, drawing.Count(), widest);
  distances.resize(members.size());
  for (const Group& group : _groups) {
    if (group.width == 1) {
      // Nothing was laid out for this group, so its points are read from the member itself.
      const LanePoints& points = *members[group.first].points;
      distances[group.first] = GoldenSectionMinimum(DollarOneRecognizer::ThetaA, DollarOneRecognizer::ThetaB,
                                                    DollarOneRecognizer::DeltaTheta, DollarOneRecognizer::Phi,
                                                    [&](float a) { return drawing.DistanceAtAngle(points, a); });
      continue;
    }
    // Room for the widest group; the copy below takes group.size results, so values of spare lanes
    // do not reach distances.
    float out[static_cast<int>(LaneWidth::Sixteen)];
    SearchGroup(drawing, group, out);
    std::copy(out, out + group.size, &distances[group.first]);
  }
}

// Fills the search with pointers into the drawing and into _x and _y, so neither may change while
// it runs. The group's width must be one whose search is compiled in, as otherwise no branch is
// taken and out stays unwritten.
void TemplateLanes::SearchGroup(const RotatedCandidate& drawing, const Group& group, float* out) const {
  LaneSearch search;
  search.count = drawing.Count();
  search.centroidX = drawing.Centroid().x;
  search.centroidY = drawing.Centroid().y;
  search.offsetX = drawing.Offsets().x.data();
  search.offsetY = drawing.Offsets().y.data();
  search.templateX = _x.data() + group.offset;
  search.templateY = _y.data() + group.offset;
  search.tree = &RotationTree::DollarOne();
#if defined(SPELLSTRIDE_SIXTEEN_LANES)
  if (group.width == static_cast<int>(LaneWidth::Sixteen)) return SearchSixteenLanes(search, out);
#endif
#if defined(SPELLSTRIDE_EIGHT_LANES)
  if (group.width == static_cast<int>(LaneWidth::Eight)) return SearchEightLanes(search, out);
#endif
#if defined(SPELLSTRIDE_FOUR_LANES)
  if (group.width == static_cast<int>(LaneWidth::Four)) return SearchFourLanes(search, out);
#endif
}
