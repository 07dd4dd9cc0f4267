// The base of everything the UI draws (images, text): a colour, whether it catches the
// pointer, and the tint a control's transition puts over the colour without changing it.
#pragma once

#include "engine/core/alpha_target.h"
#include "engine/core/color_target.h"
#include "engine/core/component.h"

#include <glm/vec4.hpp>

namespace engine {

class UIRect;

class Graphic : public Component, public AlphaTarget, public ColorTarget {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;
  glm::vec4 tint{1.0f};  // set by Selectable transitions

  float alpha() const override { return color.a; }
  void setAlpha(float a) override { color.a = a; }
  glm::vec4 currentColor() const override { return color; }
  void setCurrentColor(glm::vec4 c) override { color = c; }

  // The UIRect on the same object; a graphic without one is neither drawn nor hit.
  UIRect* rect() const;
  // Colour times tint, with the canvas groups' alpha: what the renderer should draw.
  glm::vec4 drawColor() const;

  void onAwake() override;

 protected:
  template <class T>
  static void reflectGraphic(Fields<T>& f) {
    f.field("color", &Graphic::color);
    f.field("raycastTarget", &Graphic::raycastTarget);
  }
};

}  // namespace engine
