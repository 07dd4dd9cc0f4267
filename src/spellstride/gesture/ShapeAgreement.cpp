// Keeping the templates of the drawing's shape.
#include "spellstride/gesture/ShapeAgreement.h"

namespace {

// One point a frame: a drawing of fewer is a frame rate far below the game's (a machine
// struggling), whose steps from frame to frame turn like corners.
constexpr std::size_t kFewestPoints = 15;

}  // namespace

std::vector<GestureTemplate> ShapeAgreement::AgreeingTemplates(const PointList& drawing,
                                                               const std::vector<GestureTemplate>& templates) {
  if (drawing.size() < kFewestPoints) return templates;
  const StrokeShape drawn = StrokeShape::Of(drawing);
  std::vector<GestureTemplate> agreeing;
  for (const GestureTemplate& t : templates) {
    const StrokeShape& shape =
        _shapes.Get(t.Points, 0, [](const PointList& points, std::int32_t) { return StrokeShape::Of(points); });
    if (drawn.Resembles(shape)) agreeing.push_back(t);
  }
  _shapes.Trim(templates.size());
  return agreeing;
}
