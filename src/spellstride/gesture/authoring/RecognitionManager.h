// Runs the glyph authoring scene: in template mode each finished drawing becomes a template
// under the typed name, in recognition mode it is recognised and the result shown, in review
// mode the templates are browsed. Quitting saves the templates into the GesturesData asset.
#pragma once

#include "engine/core/component.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/gesture/DollarOneRecognizer.h"
#include "spellstride/gesture/DollarPRecognizer.h"
#include "spellstride/gesture/GestureTemplate.h"
#include "spellstride/gesture/GestureTemplates.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine
namespace Inkpad {
class Drawable;
}
class RecognitionPanel;
class TemplateReviewPanel;

class RecognitionManager : public engine::Component {
 public:
  enum class RecognizerState : std::int32_t { TEMPLATE = 0, RECOGNITION = 1, TEMPLATE_REVIEW = 2 };
  friend std::array<std::string_view, 3> enumNames(RecognizerState) {
    return {"TEMPLATE", "RECOGNITION", "TEMPLATE_REVIEW"};
  }
  // The record both template lists hold.
  using GestureTemplate = ::GestureTemplate;

  engine::Ref<Inkpad::Drawable> _drawable;
  engine::Ref<engine::Text> _recognitionResult;
  engine::Ref<engine::Button> _templateModeButton;
  engine::Ref<engine::Button> _recognitionModeButton;
  engine::Ref<engine::Button> _reviewTemplates;
  engine::Ref<engine::InputField> _templateName;
  engine::Ref<TemplateReviewPanel> _templateReviewPanel;
  engine::Ref<RecognitionPanel> _recognitionPanel;

  const std::string& TemplateName() const;
  RecognizerState State() const { return _state; }
  const IRecognizer& CurrentRecognizer() const { return _currentRecognizer(); }

  void SetupState(RecognizerState state);
  // 0 selects $1, 1 selects $P; any other number changes nothing.
  void SwitchRecognitionAlgorithm(std::int32_t algorithm);
  // The drawing surface's own notification, not the channel.
  void OnDrawFinished(const std::vector<DollarPoint>& points);

  void onStart() override;
  void onAppQuit() override;

  static void reflect(engine::Fields<RecognitionManager>& f);

 private:
  static GestureTemplates& _templates() { return GestureTemplates::Get(); }
  void StoreTemplate(const std::vector<DollarPoint>& points);
  void ShowRecognition(const std::vector<DollarPoint>& points);

  // The world's $1 or $P, as selected.
  IRecognizer& _currentRecognizer() const;
  bool _dollarPSelected = false;
  RecognizerState _state = RecognizerState::RECOGNITION;
  Subscriptions subscriptions_{*this, engine::Until::Destroy};
};
