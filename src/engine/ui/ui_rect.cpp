// Anchor layout: from the parent's rect (or the screen) to this element's size and position.
#include "engine/ui/ui_rect.h"

#include "engine/core/object.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_layout.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <cstring>

namespace engine {

namespace {

// Tolerance for telling a move by code from the float noise of converting world and local positions.
constexpr float kMovedEpsilon = 1e-3f;

}  // namespace

void UIRect::onEnable() { world().service<EventSystem>(); }

void UIRect::setAnchorMin(glm::vec2 v) { UILayout::change(*this, anchorMin_, v); }
void UIRect::setAnchorMax(glm::vec2 v) { UILayout::change(*this, anchorMax_, v); }
void UIRect::setPivot(glm::vec2 v) { UILayout::change(*this, pivot_, v); }
void UIRect::setSizeDelta(glm::vec2 v) { UILayout::change(*this, sizeDelta_, v); }
void UIRect::setAnchoredPosition(glm::vec2 v) { UILayout::change(*this, anchoredPosition_, v); }

UIRect* UIRect::parentRect() const {
  // Looks one level up only: under a parent object without a UIRect this rect counts as a root,
  // even if an object further up has one.
  const Object* parent = object().parent();
  return parent ? parent->getComponent<UIRect>() : nullptr;
}

void UIRect::layout() {
  UIRect* parent = parentRect();
  // Goes up first because layoutSelf reads the parent's size_. The climb stops at a canvas, which
  // takes its size from the screen.
  if (parent && !getComponent<Canvas>()) parent->layout();
  layoutSelf(parent);
}

void UIRect::layoutAll(World& world) { world.state<UILayout>().update(world); }

void UIRect::layoutTree(const UIRect* parent, std::vector<Placement>& placed) {
  placed.push_back(layoutSelf(parent));
  // A child that is inactive or has no UIRect is skipped with everything below it.
  for (const Transform* child : transform().children()) {
    Object& o = child->object();
    if (UIRect* rect = o.getComponent<UIRect>(); rect && o.activeSelf()) rect->layoutTree(this, placed);
  }
}

UIRect::Placement UIRect::layoutSelf(const UIRect* parent) {
  Placement placement{this, nullptr, getComponent<Canvas>()};
  if (placement.canvas) {
    layoutCanvas(*placement.canvas);
  } else {
    placement.parent = parent;
    place(parent);
  }
  // Runs once size_ is known and before layoutTree reaches the children, so they are placed from
  // the fields the group gave them.
  if (LayoutGroup* group = getComponent<LayoutGroup>(); group && group->isActiveAndEnabled())
    group->arrange(laidOutRect());
  return placement;
}

void UIRect::place(const UIRect* parent) {
  if (parent) {
    const Rect p = parent->laidOutRect();
    if (layoutInParent(p.min(), p.size(), false)) movedInParent(*parent);
  } else {
    const Screen& screen = world().screen();
    layoutInParent({0.0f, 0.0f}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}, true);
  }
}

void UIRect::movedInParent(const UIRect& parent) {
  const LayoutGroup* group = parent.getComponent<LayoutGroup>();
  if (group && group->isActiveAndEnabled()) UILayout::invalidate(world());
}

bool UIRect::keptPlace() const {
  // Even a change smaller than kMovedEpsilon counts here, unlike in layoutInParent.
  return hasWritten_ && std::memcmp(&transform().localPosition(), &written_, sizeof written_) == 0;
}

void UIRect::layoutCanvas(const Canvas& canvas) {
  const Screen& screen = world().screen();
  const glm::vec2 pixels(static_cast<float>(screen.width), static_cast<float>(screen.height));
  const float scale = canvas.effectiveScale(screen);
  // At scale 2 a 1920x1080 screen gives a canvas of 960x540 units, which the local scale below
  // stretches back over all the pixels.
  size_ = pixels / scale;
  Transform& t = transform();
  t.setPosition(glm::vec3(pixels * pivot_, t.position().z));
  t.setLocalScale(glm::vec3(scale, scale, 1.0f));
}

bool UIRect::layoutInParent(glm::vec2 parentMin, glm::vec2 parentSize, bool worldSpace) {
  // Anchors 0 and 1 in a parent 200 wide with a sizeDelta of -20 give 180; with equal anchors the
  // size is sizeDelta alone.
  size_ = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  const glm::vec2 anchorPoint = parentMin + parentSize * glm::mix(anchorMin_, anchorMax_, pivot_);
  Transform& t = transform();
  const glm::vec3 current = worldSpace ? t.position() : t.localPosition();
  // Until a first layout has written a position, the transform's own is no move and
  // anchoredPosition_ decides. Changed anchors don't count as a move either, since the comparison
  // is with the last written position.
  const bool moved = hasWritten_ && glm::length(glm::vec2(current) - glm::vec2(written_)) > kMovedEpsilon;
  // The inverse of the sum below, so the element stays where code put it. Depth is not part of the
  // layout and passes through from the transform.
  if (moved) anchoredPosition_ = glm::vec2(current) - anchorPoint;
  written_ = glm::vec3(anchorPoint + anchoredPosition_, current.z);
  hasWritten_ = true;
  if (worldSpace)
    t.setPosition(written_);
  else
    t.setLocalPosition(written_);
  return moved;
}

glm::vec2 UIRect::size() {
  layout();
  return size_;
}

// A 100x40 rect with its pivot at 0.5 gives x -50, y -20, width 100, height 40.
Rect UIRect::laidOutRect() const { return {-size_.x * pivot_.x, -size_.y * pivot_.y, size_.x, size_.y}; }

Rect UIRect::screenRect() {
  layout();
  return laidOutScreenRect();
}

Rect UIRect::laidOutScreenRect() const {
  const Rect local = laidOutRect();
  const Transform& t = transform();
  glm::vec2 lo(0.0f), hi(0.0f);
  for (int corner = 0; corner < 4; ++corner) {
    // Bit 0 of corner picks right over left, bit 1 top over bottom.
    const glm::vec2 at(corner & 1 ? local.max().x : local.x, corner & 2 ? local.max().y : local.y);
    const glm::vec2 world(t.transformPoint(glm::vec3(at, 0.0f)));
    // The first corner seeds both bounds; starting from zero would stretch the box to the screen's
    // origin.
    lo = corner == 0 ? world : glm::min(lo, world);
    hi = corner == 0 ? world : glm::max(hi, world);
  }
  return Rect::fromMinMax(lo, hi);
}

// Only the authored values are listed; size_, written_ and hasWritten_ come from the layout.
void UIRect::reflect(Fields<UIRect>& f) {
  f.field("anchorMin", &UIRect::anchorMin_);
  f.field("anchorMax", &UIRect::anchorMax_);
  f.field("pivot", &UIRect::pivot_);
  f.field("sizeDelta", &UIRect::sizeDelta_);
  f.field("anchoredPosition", &UIRect::anchoredPosition_);
}

}  // namespace engine
