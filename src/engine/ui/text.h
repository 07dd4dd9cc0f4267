// A UI text label.
#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

#include <string>

namespace engine {

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;

  static void reflect(Fields<Text>& f);
};

}  // namespace engine
