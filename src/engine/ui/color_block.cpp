/*
 * Registers each tint and the multiplier under a fixed name for reflection; changing a string
 * changes the name that value goes by.
 */
#include "engine/ui/color_block.h"

#include "engine/core/reflect_json.h"

namespace engine {

void ColorBlock::reflect(Fields<ColorBlock>& f) {
  f.field("normalColor", &ColorBlock::normalColor);
  f.field("highlightedColor", &ColorBlock::highlightedColor);
  f.field("pressedColor", &ColorBlock::pressedColor);
  f.field("disabledColor", &ColorBlock::disabledColor);
  f.field("colorMultiplier", &ColorBlock::colorMultiplier);
}

}  // namespace engine
