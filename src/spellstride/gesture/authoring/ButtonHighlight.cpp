// The image a button shows: its target graphic when that is an image, else the one beside it.
#include "spellstride/gesture/authoring/ButtonHighlight.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"

void HighlightButton(engine::Button& button, bool chosen) {
  engine::Graphic* target = button.targetGraphic.get();
  auto* image = target ? dynamic_cast<engine::Image*>(target) : button.getComponent<engine::Image>();
  if (image) image->color = chosen ? kChosenColour : kNotChosenColour;
}
