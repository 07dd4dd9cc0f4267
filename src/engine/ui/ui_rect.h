// A UI element's rectangle. anchorMin/anchorMax pick a region of the parent rect (of the screen
// for a root, or the whole screen for a Canvas); sizeDelta is added to that region's size and
// anchoredPosition places the pivot relative to the anchors, in the parent's units.
// The object's transform carries the result: world units of UI are screen pixels (origin
// bottom left), so code may move a UI element by setting its transform's position; the next
// layout turns that move into the anchoredPosition.
#pragma once

#include "engine/core/component.h"
#include "engine/render/rect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Canvas;

class UIRect : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.0f};
  glm::vec2 anchoredPosition{0.0f};

  // Brings this rect (and the parents it depends on) up to date and writes the transform.
  void layout();
  // Lays out every active UI tree of the world top-down, one visit per element.
  static void layoutAll(World& world);
  // In screen pixels after the transforms' scale; rotation widens it to the enclosing box.
  Rect screenRect();
  // The same as of the last layout, for walks that have just laid everything out.
  Rect laidOutScreenRect() const;
  // Width and height in the object's own units, before scale.
  glm::vec2 size();

  // The UIRect of the parent object, null at a root.
  UIRect* parentRect() const;

  void onEnable() override;
  static void reflect(Fields<UIRect>& f);

 private:
  Rect laidOutRect() const;  // in the object's own units, pivot at 0, as of the last layout
  void layoutSelf(const UIRect* parent);  // from the parent's last layout (parent: parentRect())
  void layoutTree(const UIRect* parent);
  void layoutCanvas(const Canvas& canvas);
  void layoutInParent(glm::vec2 parentMin, glm::vec2 parentSize, bool worldSpace);

  glm::vec2 size_{0.0f};
  glm::vec3 written_{0.0f};  // the position the last layout wrote
  bool hasWritten_ = false;
};

}  // namespace engine
