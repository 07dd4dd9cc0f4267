// A named gesture sample: the record both template lists hold and both recognisers read.
#pragma once

#include "spellstride/gesture/DollarPoint.h"

#include <memory>
#include <string>

// Copies share the point array, and nothing modifies a stored array in place: the
// recognisers cache each array's normalisation on that promise.
struct GestureTemplate {
  std::string Name;
  std::shared_ptr<const PointList> Points = std::make_shared<const PointList>();

  GestureTemplate() = default;
  GestureTemplate(std::string templateName, PointList preparePoints)
      : Name(std::move(templateName)), Points(std::make_shared<const PointList>(std::move(preparePoints))) {}
  GestureTemplate(std::string templateName, std::shared_ptr<const PointList> preparePoints)
      : Name(std::move(templateName)),
        Points(preparePoints ? std::move(preparePoints) : std::make_shared<const PointList>()) {}
};
