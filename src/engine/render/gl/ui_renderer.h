// The screen-space UI: root canvases by sorting order, each tree parent first, then the open
// drop-down lists over everything; the stand-in looks of controls without graphics.
#pragma once

#include "engine/render/gl/flat_pass.h"
#include "engine/render/gl/font_atlas.h"

#include <vector>

namespace engine {

class World;
class Transform;
class Graphic;
class Dropdown;
class Image;
class InputField;
class Joystick;
class Text;

class UiRenderer {
 public:
  UiRenderer(FlatPass& flat, const FontAtlas& font) : flat_(flat), font_(font) {}
  // Into the bound viewport, which shows the whole screen.
  void draw(World& world);

 private:
  void drawUiTree(Transform& node);
  void drawGraphic(Graphic& graphic);
  void drawImage(const Image& image, const Rect& box, glm::vec4 color);
  void drawText(const Text& text, const Rect& box, glm::vec4 color);
  void drawCaret(InputField& field);
  void drawJoystick(const Joystick& joystick);
  void drawDropdownArrow(Dropdown& dropdown);
  void drawDropdownList(Dropdown& dropdown);
  void flushText();
  static TextPlacement placement(const Text& text, const Rect& box);

  FlatPass& flat_;
  const FontAtlas& font_;
  std::vector<Dropdown*> openDropdowns_;  // drawn over all other UI, as their lists float
};

}  // namespace engine
