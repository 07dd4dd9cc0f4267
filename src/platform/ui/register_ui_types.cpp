// One line per UI type that scenes can name.
#include "platform/ui/register_ui_types.h"

#include "platform/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/joystick.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace engine {

// Ties UI component classes to the strings scenes use for them, all in the registry that types()
// returns. It has to run before a scene naming one of these types is loaded.
void registerUITypes() {
  // The string is separate from the class name: renaming the class leaves scenes working, changing
  // the string does not.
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
