/*
 * Flattens the UI trees into one list of draw items in which later items lie over earlier ones.
 * addUi brings the layout up to date, then a single UiWalk visits the root canvases and appends to
 * the caller's vector. The walk reads rects that the layout has already placed, so layout has to
 * come first. Drop-downs found open on the way are only noted; their rows are added once the last
 * tree is done.
 */
#include "engine/ui/ui_draw.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

#include <algorithm>

namespace engine {

namespace {

// The drawn look of controls that carry no graphic of their own.
constexpr glm::vec4 kJoystickBackground{0.1f, 0.1f, 0.1f, 0.35f};
constexpr glm::vec4 kJoystickHandle{1.0f, 1.0f, 1.0f, 0.8f};
constexpr glm::vec4 kListRow{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kListChosenRow{0.78f, 0.87f, 1.0f, 1.0f};
constexpr glm::vec4 kListLine{0.55f, 0.55f, 0.55f, 1.0f};
constexpr glm::vec4 kDarkText{0.12f, 0.12f, 0.12f, 1.0f};

using Kind = ScreenDraw::Kind;

// One walk serves all canvases, since openDropdowns_ has to gather the lists of every tree before
// openLists() runs.
class UiWalk {
 public:
  explicit UiWalk(std::vector<ScreenDraw>& items) : items_(items) {}

  void tree(Transform& node);
  void openLists() {
    for (Dropdown* dropdown : openDropdowns_) dropdownList(*dropdown);
  }

 private:
  void box(const Rect& box, glm::vec4 color, Kind kind = Kind::Box) {
    items_.push_back({.kind = kind, .box = box, .color = color});
  }
  void text(const std::string& text, const TextPlacement& at, glm::vec4 color, Kind kind = Kind::Text) {
    items_.push_back({.kind = kind, .color = color, .text = text, .placement = at});
  }
  void graphic(Graphic& graphic);
  void joystick(const Joystick& joystick);
  void dropdownArrow(Dropdown& dropdown);
  void dropdownList(Dropdown& dropdown);
  static TextPlacement placement(const Text& text, const Rect& box);

  std::vector<ScreenDraw>& items_;
  std::vector<Dropdown*> openDropdowns_;  // drawn over all other UI, as their lists float
};

void UiWalk::tree(Transform& node) {
  Object& object = node.object();
  // An inactive object hides its whole subtree, while a disabled component below hides only itself
  // and the children are still walked.
  if (!object.activeInHierarchy()) return;
  for (const auto& component : object.components())
    if (auto* g = dynamic_cast<Graphic*>(component.get()); g && g->enabled()) graphic(*g);
  if (auto* stick = object.getComponent<Joystick>(); stick && stick->enabled()) joystick(*stick);
  auto* dropdown = object.getComponent<Dropdown>();
  if (dropdown && dropdown->enabled()) dropdownArrow(*dropdown);
  for (Transform* child : node.children()) tree(*child);
  // After the children, so the caret sits over the field's text.
  if (auto* field = object.getComponent<InputField>(); field && field->enabled() && field->isFocused()) {
    const Text* shown = field->textComponent.get();
    if (UIRect* rect = shown ? shown->rect() : nullptr)
      text(shown->text, placement(*shown, rect->laidOutScreenRect()), shown->drawColor(), Kind::Caret);
  }
  // Noted in walk order, so of two open lists the one reached later is drawn on top.
  if (dropdown && dropdown->enabled() && dropdown->isExpanded()) openDropdowns_.push_back(dropdown);
}

void UiWalk::graphic(Graphic& graphic) {
  UIRect* rect = graphic.rect();
  if (!rect) return;
  const Rect at = rect->laidOutScreenRect();
  const glm::vec4 color = graphic.drawColor();
  // The alpha already includes the tint and the canvas groups, so a fully faded graphic adds no
  // item.
  if (color.a <= 0.0f) return;
  if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
    // Ring is tested before the sprite, so a ring image ignores any sprite it has.
    if (image->type == ImageType::Ring)
      items_.push_back(
          {.kind = Kind::Ring, .box = at, .color = color, .fill = image->fillAmount, .ringWidth = image->ringWidth});
    else if (image->sprite)
      items_.push_back({.kind = Kind::Sprite, .box = at, .color = color, .sprite = image->sprite.get()});
    else
      box(at, color);
  } else if (const auto* shown = dynamic_cast<const Text*>(&graphic)) {
    text(shown->text, placement(*shown, at), color);
  }
}

TextPlacement UiWalk::placement(const Text& text, const Rect& box) {
  TextPlacement at;
  at.box = box;
  at.anchor = anchorFraction(text.alignment);
  // The vertical scale alone sets the size: fontSize 14 under a y scale of 2 gives 28 pixels.
  at.pixelSize = static_cast<float>(text.fontSize) * text.transform().lossyScale().y;
  // A field's text is one line that follows the typing: its end stays in view.
  const auto* field = text.object().getComponentInParent<InputField>();
  // Only the field's own textComponent matches; a placeholder inside the same field keeps the
  // default overflow.
  if (field && field->textComponent.get() == &text) at.overflow = TextPlacement::Overflow::KeepEnd;
  return at;
}

void UiWalk::joystick(const Joystick& joystick) {
  const auto* rect = joystick.getComponent<UIRect>();
  if (!rect) return;
  // A control's own graphic is its look; these discs stand in only where there is none.
  if (!joystick.getComponent<Graphic>()) box(rect->laidOutScreenRect(), kJoystickBackground, Kind::Disc);
  // A knob with a graphic is left to the tree walk; drawing a disc here too would show it twice.
  const UIRect* handle = joystick.handle.get();
  if (handle && handle->object().activeInHierarchy() && !handle->getComponent<Graphic>())
    box(handle->laidOutScreenRect(), kJoystickHandle, Kind::Disc);
}

void UiWalk::dropdownArrow(Dropdown& dropdown) {
  const auto* rect = dropdown.getComponent<UIRect>();
  if (!rect) return;
  const Rect at = rect->laidOutScreenRect();
  const Text* caption = dropdown.captionText.get();
  // A triangle at the right end: down while closed, up while the list is open.
  const float size = at.height * 0.25f, cx = at.x + at.width - at.height * 0.45f, cy = at.y + at.height * 0.5f;
  // Screen y grows upwards. For a box 40 high centred at y 70, size is 10 and a closed tip is -5:
  // the base lies at 75 and the point at 65.
  const float tip = dropdown.isExpanded() ? size * 0.5f : -size * 0.5f;
  // The item takes four corners, so the point is given twice.
  items_.push_back({.kind = Kind::Triangle,
                    .color = caption ? caption->drawColor() : kDarkText,
                    .corners = {glm::vec3{cx - size * 0.6f, cy - tip, 0}, glm::vec3{cx + size * 0.6f, cy - tip, 0},
                                glm::vec3{cx, cy + tip, 0}, glm::vec3{cx, cy + tip, 0}}});
}

void UiWalk::dropdownList(Dropdown& dropdown) {
  const Text* caption = dropdown.captionText.get();
  const auto* own = dropdown.getComponent<UIRect>();
  const Rect at = own ? own->laidOutScreenRect() : Rect{};
  // Rows read like the caption: its size, colour, alignment and inset from the box.
  TextPlacement row;
  row.pixelSize = caption ? placement(*caption, at).pixelSize : at.height * 0.4f;
  row.anchor = anchorFraction(caption ? caption->alignment : TextAnchor::MiddleLeft);
  const glm::vec4 textColor = caption ? caption->drawColor() : kDarkText;
  // A box at x 100 with its caption at 110 gives 10; a caption starting left of the box gives 0.
  // Without a caption, a box 40 high gives 8.
  const float inset =
      caption && caption->rect() ? std::max(0.0f, caption->rect()->laidOutScreenRect().x - at.x) : at.height * 0.2f;
  // The list fades with the drop-down's canvas group, as its box does.
  const Graphic* background = dropdown.getComponent<Graphic>();
  // White in the colour channels, so multiplying by it changes only a row's alpha.
  const glm::vec4 fade(1.0f, 1.0f, 1.0f, background ? background->drawColor().a : 1.0f);
  for (int i = 0; i < static_cast<int>(dropdown.options.size()); ++i) {
    const Rect r = dropdown.optionRect(i);
    box(r, (i == dropdown.value() ? kListChosenRow : kListRow) * fade);
    // The line is 2% of the row's height but at least one pixel: a row 40 high would get 0.8 and
    // gets 1.
    box({r.x, r.y, r.width, std::max(1.0f, r.height * 0.02f)}, kListLine * fade);
    // The inset comes off both sides, and a row narrower than twice the inset gets width 0, not a
    // negative one.
    row.box = {r.x + inset, r.y, std::max(0.0f, r.width - 2.0f * inset), r.height};
    text(dropdown.options[static_cast<std::size_t>(i)], row, textColor);
  }
}

}  // namespace

void addUi(World& world, std::vector<ScreenDraw>& items) {
  UIRect::layoutAll(world);
  std::vector<Canvas*> canvases = world.findAll<Canvas>();
  // A canvas below another is drawn within its root's tree, where its own sortingOrder plays no
  // part.
  std::erase_if(canvases, [](const Canvas* c) { return !c->enabled() || c->transform().parent(); });
  // The stable sort keeps canvases of equal sortingOrder in the order findAll gave them.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  UiWalk walk(items);
  for (Canvas* canvas : canvases) walk.tree(canvas->transform());
  walk.openLists();
}

}  // namespace engine
