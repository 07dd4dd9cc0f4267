// One line per UI type that scenes can name.
#include "engine/ui/register_ui_types.h"

#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/joystick.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine {

// Gives each concrete UI component the name by which scene files refer to it. The strings belong
// to the scene format, so a class can be renamed in code while its string stays, but changing a
// string leaves scenes that use it without a match. The shared bases Graphic and Selectable get no
// name here.
void registerUITypes() {
  types().component<UIRect>("UIRect");
  types().component<Canvas>("Canvas");
  types().component<CanvasGroup>("CanvasGroup");
  types().component<Image>("Image");
  types().component<Text>("Text");
  types().component<Button>("Button");
  types().component<Dropdown>("Dropdown");
  types().component<InputField>("InputField");
  types().component<LayoutElement>("LayoutElement");
  types().component<LayoutGroup>("LayoutGroup");
  types().component<Joystick>("Joystick");
}

}  // namespace engine
