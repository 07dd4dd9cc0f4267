// Browsing the stored templates: a list of the distinct names, previous and next through
// the samples of one name, removal of the shown sample, and the stage the picture shows.
#pragma once

#include "engine/core/component.h"
#include "spellstride/gesture/GestureTemplates.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Dropdown;
class UIRect;
}  // namespace engine

class DisplayTemplate;

class TemplateReviewPanel : public engine::Component {
 public:
  engine::Ref<engine::UIRect> _panel;
  engine::Ref<DisplayTemplate> _displayTemplate;
  engine::Ref<engine::Dropdown> _templateNameFromList;
  engine::Ref<engine::Button> _previous;
  engine::Ref<engine::Button> _next;
  engine::Ref<engine::Button> _remove;
  engine::Ref<engine::Dropdown> _transitionStep;

  // Showing refreshes the names and selects the first.
  void SetVisibility(bool visible);
  void ChangeStep(std::int32_t step);
  void UpdateState();
  void UpdateTemplates();
  // Steps through the samples of the current name, staying on the first or the last.
  void ChooseTemplateIndex(std::int32_t increment);
  // A position outside the name list changes nothing.
  void ChooseTemplateToShow(std::int32_t choose);
  // Does nothing without a current sample.
  void RemoveTemplate();

  const std::optional<std::vector<std::string>>& TemplateNames() const { return _templateNames; }
  const std::optional<std::string>& CurrentTemplateName() const { return _currentTemplateName; }
  std::int32_t CurrentTemplateIndex() const { return _currentTemplateIndex; }

  void onAwake() override;

  static void reflect(engine::Fields<TemplateReviewPanel>& f);

 private:
  static GestureTemplates& _templates() { return GestureTemplates::Get(); }
  std::vector<GestureTemplate> CurrentSamples() const;

  // Distinct names in order of first appearance in the raw list; none before the first update.
  std::optional<std::vector<std::string>> _templateNames;
  std::optional<std::string> _currentTemplateName;
  std::int32_t _currentTemplateIndex = 0;
  std::int32_t _step = 0;  // a Step value
};
