// A drop-down list. A click opens the list; while it is open a click on an option row selects
// it (onValueChanged fires when the value changes) and any other press closes it, catching the
// pointer everywhere on the screen. The rows are not objects: each is the drop-down's own
// width and height, option 0 on top, in one block just below the drop-down, or just above it
// when the block would run off the bottom of the screen and fits above. A renderer draws
// them on top of all other UI, from isExpanded(), options and optionRect().
#pragma once

#include "engine/core/event_list.h"
#include "engine/render/rect.h"
#include "engine/ui/selectable.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Text;

class Dropdown : public Selectable {
 public:
  std::vector<std::string> options;
  EventList onValueChanged;
  Ref<Text> captionText;  // shows the chosen option, when set

  int value() const { return value_; }
  // Clamped to the options; fires onValueChanged and the value listeners when it changes.
  void setValue(int value);
  void setValueWithoutNotify(int value);
  void addValueListener(std::function<void(int)> listener) { valueListeners_.push_back(std::move(listener)); }

  void clearOptions();
  void addOptions(const std::vector<std::string>& more);
  void refreshShownValue();

  void show();
  void hide();
  bool isExpanded() const { return expanded_; }
  Rect optionRect(int index);
  // The row under a screen point while expanded, or -1.
  int optionAt(glm::vec2 screen);
  // A click on row `index` while expanded: choose it and close.
  void selectOption(int index);

  void onPointerClick(glm::vec2 screen) override;
  void onStart() override { setValueWithoutNotify(value_); }
  void onDisable() override;

  static void reflect(Fields<Dropdown>& f);

 private:
  int clamped(int value) const;
  bool rowsFitBelow();

  int value_ = 0;
  bool expanded_ = false;
  std::vector<std::function<void(int)>> valueListeners_;
};

}  // namespace engine
