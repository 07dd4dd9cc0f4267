// The authoring scene's modes, what a finished drawing does in each, and the save on quit.
#include "spellstride/gesture/authoring/RecognitionManager.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect_json.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "spellstride/core/Logger.h"
#include "spellstride/gesture/Drawable.h"
#include "spellstride/gesture/GesturesDataFile.h"
#include "spellstride/gesture/RecognitionMessage.h"
#include "spellstride/gesture/Recognizers.h"
#include "spellstride/gesture/authoring/ButtonHighlight.h"
#include "spellstride/gesture/authoring/RecognitionPanel.h"
#include "spellstride/gesture/authoring/TemplateReviewPanel.h"

// Turns button clicks and finished drawings into actions on the shared template store. onStart
// connects the buttons, the algorithm chooser and the drawing surface, and SetupState then keeps
// _state and the visible widgets in step. A finished drawing enters at OnDrawFinished, which picks
// StoreTemplate or ShowRecognition by _state. Both ask this method for the recogniser on each
// call, so a switch takes effect with the next drawing.
IRecognizer& RecognitionManager::_currentRecognizer() const {
  Recognizers& recognizers = Recognizers::of(world());
  if (_dollarPSelected) return recognizers.dollarP;
  return recognizers.dollarOne;
}

void RecognitionManager::onStart() {
  // The surface may outlive this manager; it must not call into it afterwards.
  subscriptions_.subscribe<&RecognitionManager::OnDrawFinished>(_drawable, &Inkpad::Drawable::OnDrawFinished, this);
  // The listeners hold this reference instead of a bare this and test it on each call, so a click
  // that comes after the manager is gone does nothing.
  const auto self = ref<RecognitionManager>();
  const auto enter = [self](RecognizerState state) {
    return [self, state] {
      if (self) self->SetupState(state);
    };
  };
  _templateModeButton->onClick.addListener(enter(RecognizerState::TEMPLATE));
  _recognitionModeButton->onClick.addListener(enter(RecognizerState::RECOGNITION));
  _reviewTemplates->onClick.addListener(enter(RecognizerState::TEMPLATE_REVIEW));
  _recognitionPanel->Initialize([self](std::int32_t algorithm) {
    if (self) self->SwitchRecognitionAlgorithm(algorithm);
  });
  // Passing _state back in changes no mode; it brings the highlights and the visible widgets into
  // line with it before the first click.
  SetupState(_state);
}

void RecognitionManager::onAppQuit() {
  // Save goes first, so that the templates have been handed over by the time Write runs.
  _templates().Save();
  GesturesDataFile::Write();
}

const std::string& RecognitionManager::TemplateName() const { return _templateName->text(); }

// Sets every widget on each call, whatever the mode before, so modes can follow one another in any
// order. TEMPLATE_REVIEW, for example, hides the name field, the result and the drawing surface
// and leaves the review panel.
void RecognitionManager::SetupState(RecognizerState state) {
  _state = state;
  HighlightButton(*_templateModeButton, state == RecognizerState::TEMPLATE);
  HighlightButton(*_recognitionModeButton, state == RecognizerState::RECOGNITION);
  HighlightButton(*_reviewTemplates, state == RecognizerState::TEMPLATE_REVIEW);
  _templateName->object().setActive(state == RecognizerState::TEMPLATE);
  _recognitionResult->object().setActive(state == RecognizerState::RECOGNITION);
  _drawable->object().setActive(state != RecognizerState::TEMPLATE_REVIEW);
  _templateReviewPanel->SetVisibility(state == RecognizerState::TEMPLATE_REVIEW);
  _recognitionPanel->SetVisibility(state == RecognizerState::RECOGNITION);
}

void RecognitionManager::SwitchRecognitionAlgorithm(std::int32_t algorithm) {
  // Only the flag changes: the stored templates and the result on screen stay as they are.
  if (algorithm == 0) _dollarPSelected = false;
  if (algorithm == 1) _dollarPSelected = true;
}

void RecognitionManager::OnDrawFinished(const std::vector<DollarPoint>& points) {
  // The else branch takes TEMPLATE_REVIEW as well as RECOGNITION, and relies on SetupState having
  // switched the surface off for review.
  if (_state == RecognizerState::TEMPLATE)
    StoreTemplate(points);
  else
    ShowRecognition(points);
}

void RecognitionManager::StoreTemplate(const std::vector<DollarPoint>& points) {
  // A template without points could never be resampled and would stop every later recognition.
  if (points.empty()) {
    Logger::LogWarnning(*this, "An empty drawing is not stored as a template");
    return;
  }
  const std::string name = TemplateName();  // whatever the field holds, empty included
  // Normalised before either list grows, so an exception here leaves both unchanged. A name
  // already in use gains another sample.
  PointList normalized = _currentRecognizer().Normalize(points, 64, Step::TRANSLATED);
  _templates().RawTemplates.emplace_back(name, points);
  _templates().ProceedTemplates.emplace_back(name, std::move(normalized));
}

// Matches against the raw templates, so those stored while one recogniser was selected also serve
// the other. Without a result the previous text stays.
void RecognitionManager::ShowRecognition(const std::vector<DollarPoint>& points) {
  // There is no threshold here: the best template is always shown.
  const auto result = _currentRecognizer().DoRecognition(points, 64, _templates().RawTemplates);
  if (!result) return;  // an empty drawing has nothing to resample
  const std::string message = RecognitionMessage(_currentRecognizer(), *result);
  _recognitionResult->text = message;
  engine::log::info(message);
}

void RecognitionManager::reflect(engine::Fields<RecognitionManager>& f) {
  // Required because the methods above use these references without a null test.
  f.field("_drawable", &RecognitionManager::_drawable, engine::Required)
      .field("_recognitionResult", &RecognitionManager::_recognitionResult, engine::Required)
      .field("_templateModeButton", &RecognitionManager::_templateModeButton, engine::Required)
      .field("_recognitionModeButton", &RecognitionManager::_recognitionModeButton, engine::Required)
      .field("_reviewTemplates", &RecognitionManager::_reviewTemplates, engine::Required)
      .field("_templateName", &RecognitionManager::_templateName, engine::Required)
      .field("_templateReviewPanel", &RecognitionManager::_templateReviewPanel, engine::Required)
      .field("_recognitionPanel", &RecognitionManager::_recognitionPanel, engine::Required);
  f.op("SetupState", &RecognitionManager::SetupState)
      .op("SwitchRecognitionAlgorithm", &RecognitionManager::SwitchRecognitionAlgorithm);
}
