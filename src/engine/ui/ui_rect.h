// A UI element's rectangle. anchorMin/anchorMax pick a region of the parent rect (of the screen
// for a root, or the whole screen for a Canvas); sizeDelta is added to that region's size and
// anchoredPosition places the pivot relative to the anchors, in the parent's units.
// The object's transform carries the result: world units of UI are screen pixels (origin
// bottom left), so code may move a UI element by setting its transform's position; the next
// layout turns that move into the anchoredPosition.
// The fields change through setters, so that the UI is laid out again only when one did.
#pragma once

#include "engine/core/component.h"
#include "engine/render/rect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace engine {

class Canvas;

class UIRect : public Component {
 public:
  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  glm::vec2 anchoredPosition() const { return anchoredPosition_; }
  void setAnchorMin(glm::vec2 v);
  void setAnchorMax(glm::vec2 v);
  void setPivot(glm::vec2 v);
  void setSizeDelta(glm::vec2 v);
  void setAnchoredPosition(glm::vec2 v);

  // Brings this rect (and the parents it depends on) up to date and writes the transform.
  void layout();
  // Brings every active UI tree of the world up to date (see UILayout).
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
  friend class LayoutGroup;  // drives its children's fields while laying out
  friend class UILayout;

  // Where a layout put a rect: in its parent rect, or in screen pixels (a canvas, a root).
  struct Placement {
    UIRect* rect;
    const UIRect* parent;  // null when placed in screen pixels
    const Canvas* canvas;  // set when the rect is a canvas's
  };

  Rect laidOutRect() const;  // in the object's own units, pivot at 0, as of the last layout
  // From the parent's last layout (parent: parentRect()); says how the rect was placed.
  Placement layoutSelf(const UIRect* parent);
  // Lays out this rect and its active descendants, noting each where it was placed.
  void layoutTree(const UIRect* parent, std::vector<Placement>& placed);
  // Places this rect again where nothing but transforms may have changed since the last
  // layout; its size, and so its children, stay as they are.
  void place(const UIRect* parent);
  void layoutCanvas(const Canvas& canvas);
  // Whether the transform still holds, bit for bit, what the last layout wrote.
  bool keptPlace() const;
  // True when it found the transform moved by code and took the move in.
  bool layoutInParent(glm::vec2 parentMin, glm::vec2 parentSize, bool worldSpace);
  // A moved child of a layout group goes back to its slot at the next layout.
  void movedInParent(const UIRect& parent);

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f};
  glm::vec2 anchoredPosition_{0.0f};

  glm::vec2 size_{0.0f};
  glm::vec3 written_{0.0f};  // the position the last layout wrote
  bool hasWritten_ = false;
};

}  // namespace engine
