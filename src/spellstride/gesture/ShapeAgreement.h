// The templates a drawing may be compared with: those whose outline turns as far and has as
// many corners as the drawing's (see StrokeShape). The others take no part, so a shape that
// is no glyph finds no template and a glyph is not read as one of another shape.
#pragma once

#include "spellstride/gesture/GestureTemplate.h"
#include "spellstride/gesture/NormalizedTemplateCache.h"
#include "spellstride/gesture/StrokeShape.h"

#include <vector>

class ShapeAgreement {
 public:
  // In the templates' order. A drawing of too few points to read its shape gets every
  // template back (one without points too, so the recogniser still ends it without a result).
  std::vector<GestureTemplate> AgreeingTemplates(const PointList& drawing,
                                                 const std::vector<GestureTemplate>& templates);

 private:
  NormalizedTemplateCache<StrokeShape> _shapes;  // each template's shape, measured once
};
