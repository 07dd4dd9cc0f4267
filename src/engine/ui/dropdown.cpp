// Drop-down value, options and the placement of its rows.
#include "engine/ui/dropdown.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

#include <algorithm>

namespace engine {

int Dropdown::clamped(int value) const {
  // Without options the upper bound would be -1, below the lower one, which std::clamp does not
  // allow.
  if (options.empty()) return 0;
  return std::clamp(value, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::setValueWithoutNotify(int value) {
  value_ = clamped(value);
  refreshShownValue();
}

void Dropdown::setValue(int value) {
  const int next = clamped(value);
  // Compares after clamping: with three options and value 2, setValue(9) becomes 2 and notifies
  // nobody.
  if (next == value_) return;
  setValueWithoutNotify(next);
  onValueChanged.invoke();
  // The copy lets a listener add further listeners during the loop; those are first called on the
  // next change.
  for (const auto& listener : std::vector(valueListeners_)) listener(value_);
}

void Dropdown::clearOptions() {
  options.clear();
  // Resets without firing onValueChanged or the listeners.
  value_ = 0;
  refreshShownValue();
}

void Dropdown::addOptions(const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
  refreshShownValue();
}

void Dropdown::refreshShownValue() {
  Text* caption = captionText.get();
  if (!caption) return;
  // options is public and can shrink without value_ following, so the index is checked here and a
  // missing option shows as empty text.
  const bool has = value_ >= 0 && value_ < static_cast<int>(options.size());
  caption->text = has ? options[static_cast<std::size_t>(value_)] : std::string();
}

void Dropdown::show() {
  if (!isInteractable() || options.empty()) return;
  // Closing the others keeps one list open at a time, which suits the event system, as it routes
  // presses to a single open list.
  for (Dropdown* other : world().findAll<Dropdown>())
    if (other != this) other->hide();
  expanded_ = true;
}

void Dropdown::hide() { expanded_ = false; }

void Dropdown::onPointerClick(glm::vec2) {
  if (expanded_)
    hide();
  else
    show();
}

void Dropdown::onDisable() {
  // Closed here so the list does not reappear open when the control is enabled again.
  hide();
  Selectable::onDisable();
}

bool Dropdown::rowsFitBelow() {
  UIRect* rect = getComponent<UIRect>();
  if (!rect) return true;
  const Rect own = rect->screenRect();
  const float needed = own.height * static_cast<float>(options.size());
  // Screen y grows upwards and own.y is the bottom edge. Four rows of height 30 need 120, so at y
  // 100 they do not fit below; on a 600 high screen they go above, ending at 250. If neither side
  // fits, below wins.
  const bool fitsBelow = own.y - needed >= 0.0f;
  const bool fitsAbove = own.y + own.height + needed <= static_cast<float>(world().screen().height);
  return fitsBelow || !fitsAbove;
}

Rect Dropdown::optionRect(int index) {
  UIRect* rect = getComponent<UIRect>();
  if (!rect || index < 0 || index >= static_cast<int>(options.size())) return {};
  const Rect own = rect->screenRect();
  const float h = own.height;
  const float n = static_cast<float>(options.size());
  const float i = static_cast<float>(index);
  // With y 200 and height 30, row 0 below sits at 170 and row 1 at 140. Above with three rows, row
  // 0 is at 290 and row 2 at 230, touching the drop-down.
  const float y = rowsFitBelow() ? own.y - (i + 1.0f) * h : own.y + own.height + (n - 1.0f - i) * h;
  return {own.x, y, own.width, h};
}

int Dropdown::optionAt(glm::vec2 screen) {
  if (!expanded_) return -1;
  for (int i = 0; i < static_cast<int>(options.size()); ++i)
    if (optionRect(i).contains(screen)) return i;
  return -1;
}

void Dropdown::selectOption(int index) {
  // Closes before setValue, so listeners already see the list closed. An index out of range only
  // closes it and is not clamped to a valid row.
  hide();
  if (index >= 0 && index < static_cast<int>(options.size())) setValue(index);
}

void Dropdown::reflect(Fields<Dropdown>& f) {
  reflectSelectable(f);
  f.field("options", &Dropdown::options);
  f.field("value", &Dropdown::value_);
  f.field("onValueChanged", &Dropdown::onValueChanged);
  f.field("captionText", &Dropdown::captionText);
}

}  // namespace engine
