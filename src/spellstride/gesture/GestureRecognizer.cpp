// From a finished drawing to a spell name on SendRecognitionResult.
#include "spellstride/gesture/GestureRecognizer.h"

#include "engine/core/log.h"
#include "engine/core/reflect_json.h"
#include "spellstride/core/DrawActions.h"
#include "spellstride/gesture/RecognitionMessage.h"

void GestureRecognizer::onEnable() {
  subscriptions_.subscribe<&GestureRecognizer::OnDrawFinished>(DrawActions::OnDrawFinished, this);
}

void GestureRecognizer::OnDrawFinished(const std::vector<DollarPoint>& points) {
  // The raw list: the recogniser normalises every template itself. Only templates of the
  // drawing's shape take part, so a rectangle is not a circle nor a Z a wave.
  const auto result =
      _currentRecognizer().DoRecognition(points, 64, _shapes.AgreeingTemplates(points, _templates().RawTemplates));
  // An empty drawing has nothing to resample: no result, no line of our own.
  if (!result) return;
  // Written so that a value that is not a number fails.
  if (correctRecognitionRange <= result->Value) {
    engine::log::info(RecognitionMessage(_currentRecognizer(), *result));
    if (!DrawActions::SendRecognitionResult.empty())
      DrawActions::SendRecognitionResult.publish(result->Name.value_or(""));
  } else {
    engine::log::info("No Match");
  }
}

void GestureRecognizer::reflect(engine::Fields<GestureRecognizer>& f) {
  f.field("correctRecognitionRange", &GestureRecognizer::correctRecognitionRange);
}
