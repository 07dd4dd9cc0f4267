// The review panel's controls and what each does to the shown sample.
#include "spellstride/gesture/authoring/TemplateReviewPanel.h"

#include "engine/core/object.h"
#include "engine/core/reflect_json.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/ui_rect.h"
#include "spellstride/gesture/Step.h"
#include "spellstride/gesture/authoring/DisplayTemplate.h"

#include <algorithm>

// Turns clicks and list choices into a current name, a sample index and a stage, and redraws the
// picture from these three. The handlers change one or more of them and finish in UpdateState,
// which refreshes the name list, fetches the samples of the current name and draws the indexed one
// or clears the picture. The samples shown come from the raw list, while RemoveTemplate looks the
// shown one up in the processed list.
void TemplateReviewPanel::onAwake() {
  const auto self = ref<TemplateReviewPanel>();
  _previous->onClick.addListener([self] {
    if (self) self->ChooseTemplateIndex(-1);
  });
  _next->onClick.addListener([self] {
    if (self) self->ChooseTemplateIndex(1);
  });
  _remove->onClick.addListener([self] {
    if (self) self->RemoveTemplate();
  });
  _templateNameFromList->addValueListener([self](int choose) {
    if (self) self->ChooseTemplateToShow(choose);
  });
  _transitionStep->clearOptions();
  // The order must follow the values of Step, because the chosen position is stored in _step and
  // cast to Step: position 3 draws SCALED.
  _transitionStep->addOptions({"RAW", "RESAMPLED", "ROTATED", "SCALED", "TRANSLATED"});
  _transitionStep->addValueListener([self](int step) {
    if (self) self->ChangeStep(step);
  });
  // Fills the list but selects no name; that happens when the panel is shown or an entry is
  // chosen.
  UpdateTemplates();
}

void TemplateReviewPanel::UpdateTemplates() {
  std::vector<std::string> names;
  for (const GestureTemplate& t : _templates().RawTemplates)
    if (std::find(names.begin(), names.end(), t.Name) == names.end()) names.push_back(t.Name);
  // Refilling resets the list's value, so it happens only when the names change.
  if (names != _templateNames) {
    // At the first call _templateNames is none, which differs even from an empty list, so options
    // already in the control are cleared then too.
    _templateNameFromList->clearOptions();
    _templateNameFromList->addOptions(names);
  }
  // The list shows the name the picture shows, and another choice of the list is a change.
  if (_currentTemplateName) {
    const auto chosen = std::find(names.begin(), names.end(), *_currentTemplateName);
    // With notification this would run ChooseTemplateToShow, which puts the index back to 0 and
    // comes round to this method again.
    if (chosen != names.end()) _templateNameFromList->setValueWithoutNotify(static_cast<int>(chosen - names.begin()));
  }
  const bool any = !names.empty();
  for (engine::Object* control :
       {&_remove->object(), &_templateNameFromList->object(), &_previous->object(), &_next->object()})
    control->setActive(any);
  // Moved last, since names is still read above.
  _templateNames = std::move(names);
}

std::vector<GestureTemplate> TemplateReviewPanel::CurrentSamples() const {
  if (!_currentTemplateName) return {};
  return _templates().GetRawTemplatesByName(*_currentTemplateName);
}

void TemplateReviewPanel::UpdateState() {
  // Comes before the samples are read, so templates stored since the last visit appear in the
  // list.
  UpdateTemplates();
  const std::vector<GestureTemplate> samples = CurrentSamples();
  // An index left outside the samples (stepping while the name had none) shows nothing.
  const bool shown = _currentTemplateIndex >= 0 && static_cast<std::size_t>(_currentTemplateIndex) < samples.size();
  if (shown)
    _displayTemplate->Draw(samples[static_cast<std::size_t>(_currentTemplateIndex)], static_cast<Step>(_step));
  else
    _displayTemplate->Clear();
}

// The number is not checked here and must be a Step value, as UpdateState casts it.
void TemplateReviewPanel::ChangeStep(std::int32_t step) {
  _step = step;
  UpdateState();
}

// The position refers to the names as last stored by UpdateTemplates. Choosing the current name
// again returns to its first sample.
void TemplateReviewPanel::ChooseTemplateToShow(std::int32_t choose) {
  if (!_templateNames || choose < 0 || static_cast<std::size_t>(choose) >= _templateNames->size()) return;
  _currentTemplateName = (*_templateNames)[static_cast<std::size_t>(choose)];
  _currentTemplateIndex = 0;
  UpdateState();
}

void TemplateReviewPanel::ChooseTemplateIndex(std::int32_t increment) {
  // With 3 samples, a step of 1 from index 2 gives 3 and is cut back to 2; a step of -1 from 0
  // stays at 0. Without samples the index becomes -1, which UpdateState shows as an empty picture,
  // and the next step starts from 0 again.
  const std::int32_t i = std::max(0, _currentTemplateIndex + increment);
  const auto count = static_cast<std::int32_t>(CurrentSamples().size());
  _currentTemplateIndex = std::min(i, count - 1);
  UpdateState();
}

void TemplateReviewPanel::RemoveTemplate() {
  std::vector<GestureTemplate>& processed = _templates().ProceedTemplates;
  // Positions in the processed list of the records with the current name. For circle, line, circle
  // and the name circle this is 0 and 2, so sample 1 is the record at 2. This relies on both lists
  // holding the samples of a name in the same order.
  std::vector<std::size_t> same;
  for (std::size_t k = 0; k < processed.size(); ++k)
    if (_currentTemplateName && processed[k].Name == *_currentTemplateName) same.push_back(k);
  if (_currentTemplateIndex < 0 || static_cast<std::size_t>(_currentTemplateIndex) >= same.size()) return;

  // The first record equal to the shown one: the same name and the same point array.
  const GestureTemplate& victim = processed[same[static_cast<std::size_t>(_currentTemplateIndex)]];
  const auto first = std::find_if(processed.begin(), processed.end(), [&](const GestureTemplate& t) {
    return t.Name == victim.Name && t.Points == victim.Points;
  });
  // victim and first refer into the processed list, so neither may be used after this call.
  _templates().RemoveAtIndex(static_cast<std::int32_t>(first - processed.begin()));
  // Stepping back keeps the index in range: removing the last of 3 samples moves it from 2 to 1.
  // At index 0 it stays, and the following sample takes the place.
  if (_currentTemplateIndex != 0) --_currentTemplateIndex;
  // The name list is still the one from before the removal.
  if (same.size() == 1) ChooseTemplateToShow(0);
  UpdateState();
}

void TemplateReviewPanel::SetVisibility(bool visible) {
  _panel->object().setActive(visible);
  _displayTemplate->object().setActive(visible);
  if (!visible) return;
  // Refreshes _templateNames before the first name is chosen from it. With no names that choice
  // does nothing, and the cleared picture from this call remains.
  UpdateState();
  ChooseTemplateToShow(0);
}

void TemplateReviewPanel::reflect(engine::Fields<TemplateReviewPanel>& f) {
  f.field("_panel", &TemplateReviewPanel::_panel, engine::Required)
      .field("_displayTemplate", &TemplateReviewPanel::_displayTemplate, engine::Required)
      .field("_templateNameFromList", &TemplateReviewPanel::_templateNameFromList, engine::Required)
      .field("_previous", &TemplateReviewPanel::_previous, engine::Required)
      .field("_next", &TemplateReviewPanel::_next, engine::Required)
      .field("_remove", &TemplateReviewPanel::_remove, engine::Required)
      .field("_transitionStep", &TemplateReviewPanel::_transitionStep, engine::Required);
  f.op("SetVisibility", &TemplateReviewPanel::SetVisibility)
      .op("ChangeStep", &TemplateReviewPanel::ChangeStep)
      .op("UpdateState", &TemplateReviewPanel::UpdateState)
      .op("UpdateTemplates", &TemplateReviewPanel::UpdateTemplates)
      .op("ChooseTemplateIndex", &TemplateReviewPanel::ChooseTemplateIndex)
      .op("ChooseTemplateToShow", &TemplateReviewPanel::ChooseTemplateToShow)
      .op("RemoveTemplate", &TemplateReviewPanel::RemoveTemplate);
}
