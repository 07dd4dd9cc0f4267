// Sizes a layout group should give a child, or that it should leave the child out.
#pragma once

#include "engine/core/component.h"

namespace engine {

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1.0f;  // -1 = not set
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;

  static void reflect(Fields<LayoutElement>& f);
};

}  // namespace engine
