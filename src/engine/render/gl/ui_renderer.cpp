// UI trees to flat quads and glyphs.
#include "engine/render/gl/ui_renderer.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

#include <glm/gtc/matrix_transform.hpp>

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

}  // namespace

void UiRenderer::draw(World& world) {
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  UIRect::layoutAll(world);
  // UI rects are in screen pixels whatever the target's size.
  flat_.begin(glm::ortho(0.0f, static_cast<float>(world.screen().width), 0.0f,
                         static_cast<float>(world.screen().height), -1.0f, 1.0f));
  std::vector<Canvas*> canvases = world.findAll<Canvas>();
  std::erase_if(canvases, [](const Canvas* c) { return !c->enabled() || c->transform().parent(); });
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  openDropdowns_.clear();
  for (Canvas* canvas : canvases) drawUiTree(canvas->transform());
  for (Dropdown* dropdown : openDropdowns_) drawDropdownList(*dropdown);
}

void UiRenderer::drawUiTree(Transform& node) {
  Object& object = node.object();
  if (!object.activeInHierarchy()) return;
  for (const auto& component : object.components())
    if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->enabled()) drawGraphic(*graphic);
  if (auto* joystick = object.getComponent<Joystick>(); joystick && joystick->enabled()) drawJoystick(*joystick);
  auto* dropdown = object.getComponent<Dropdown>();
  if (dropdown && dropdown->enabled()) drawDropdownArrow(*dropdown);
  for (Transform* child : node.children()) drawUiTree(*child);
  // After the children, so the caret sits over the field's text.
  if (auto* field = object.getComponent<InputField>(); field && field->enabled() && field->isFocused())
    drawCaret(*field);
  if (dropdown && dropdown->enabled() && dropdown->isExpanded()) openDropdowns_.push_back(dropdown);
}

void UiRenderer::drawGraphic(Graphic& graphic) {
  UIRect* rect = graphic.rect();
  if (!rect) return;
  const Rect box = rect->laidOutScreenRect();
  const glm::vec4 color = graphic.drawColor();
  if (color.a <= 0.0f) return;
  if (const auto* image = dynamic_cast<const Image*>(&graphic))
    drawImage(*image, box, color);
  else if (const auto* text = dynamic_cast<const Text*>(&graphic))
    drawText(*text, box, color);
}

void UiRenderer::drawImage(const Image& image, const Rect& box, glm::vec4 color) {
  if (image.type == ImageType::Ring) {
    flat_.ring(box, color, image.fillAmount, image.ringWidth);
    return;
  }
  if (!image.sprite) {
    flat_.rect(box, color);
    return;
  }
  flat_.sprite(*image.sprite, box, color);
}

void UiRenderer::drawText(const Text& text, const Rect& box, glm::vec4 color) {
  font_.layout(flat_.batch(), text.text, placement(text, box), color);
  flushText();
}

void UiRenderer::drawCaret(InputField& field) {
  const Text* text = field.textComponent.get();
  UIRect* rect = text ? text->rect() : nullptr;
  if (!rect) return;
  flat_.rect(font_.caret(text->text, placement(*text, rect->laidOutScreenRect())), text->drawColor());
}

TextPlacement UiRenderer::placement(const Text& text, const Rect& box) {
  TextPlacement at;
  at.box = box;
  at.anchor = anchorFraction(text.alignment);
  at.pixelSize = static_cast<float>(text.fontSize) * text.transform().lossyScale().y;
  // A field's text is one line that follows the typing: its end stays in view.
  const auto* field = text.object().getComponentInParent<InputField>();
  if (field && field->textComponent.get() == &text) at.overflow = TextPlacement::Overflow::KeepEnd;
  return at;
}

void UiRenderer::drawJoystick(const Joystick& joystick) {
  const auto* rect = joystick.getComponent<UIRect>();
  if (!rect) return;
  // A control's own graphic is its look; these discs stand in only where there is none.
  if (!joystick.getComponent<Graphic>()) flat_.rect(rect->laidOutScreenRect(), kJoystickBackground, FlatMode::Disc);
  const UIRect* handle = joystick.handle.get();
  if (handle && handle->object().activeInHierarchy() && !handle->getComponent<Graphic>())
    flat_.rect(handle->laidOutScreenRect(), kJoystickHandle, FlatMode::Disc);
}

void UiRenderer::drawDropdownArrow(Dropdown& dropdown) {
  const auto* rect = dropdown.getComponent<UIRect>();
  if (!rect) return;
  const Rect box = rect->laidOutScreenRect();
  const Text* caption = dropdown.captionText.get();
  const glm::vec4 color = caption ? caption->drawColor() : kDarkText;
  // A triangle at the right end: down while closed, up while the list is open.
  const float size = box.height * 0.25f, cx = box.x + box.width - box.height * 0.45f, cy = box.y + box.height * 0.5f;
  const float tip = dropdown.isExpanded() ? size * 0.5f : -size * 0.5f;
  const glm::vec3 corners[4] = {
      {cx - size * 0.6f, cy - tip, 0}, {cx + size * 0.6f, cy - tip, 0}, {cx, cy + tip, 0}, {cx, cy + tip, 0}};
  flat_.batch().add(corners, {0, 0}, {1, 1}, color);
  flat_.flush(0, FlatMode::Plain);
}

void UiRenderer::drawDropdownList(Dropdown& dropdown) {
  const Text* caption = dropdown.captionText.get();
  const auto* own = dropdown.getComponent<UIRect>();
  const Rect box = own ? own->laidOutScreenRect() : Rect{};
  // Rows read like the caption: its size, colour, alignment and inset from the box.
  TextPlacement at;
  at.pixelSize = caption ? placement(*caption, box).pixelSize : box.height * 0.4f;
  at.anchor = anchorFraction(caption ? caption->alignment : TextAnchor::MiddleLeft);
  const glm::vec4 textColor = caption ? caption->drawColor() : kDarkText;
  const float inset =
      caption && caption->rect() ? std::max(0.0f, caption->rect()->laidOutScreenRect().x - box.x) : box.height * 0.2f;
  // The list fades with the drop-down's canvas group, as its box does.
  const Graphic* background = dropdown.getComponent<Graphic>();
  const glm::vec4 fade(1.0f, 1.0f, 1.0f, background ? background->drawColor().a : 1.0f);
  for (int i = 0; i < static_cast<int>(dropdown.options.size()); ++i) {
    const Rect row = dropdown.optionRect(i);
    flat_.rect(row, (i == dropdown.value() ? kListChosenRow : kListRow) * fade);
    flat_.rect({row.x, row.y, row.width, std::max(1.0f, row.height * 0.02f)}, kListLine * fade);
    at.box = {row.x + inset, row.y, std::max(0.0f, row.width - 2.0f * inset), row.height};
    font_.layout(flat_.batch(), dropdown.options[static_cast<std::size_t>(i)], at, textColor);
    flushText();
  }
}

void UiRenderer::flushText() { flat_.flush(font_.texture(), font_.loaded() ? FlatMode::Font : FlatMode::Plain); }

}  // namespace engine
