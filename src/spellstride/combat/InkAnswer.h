// The drawn line's answer once the finger lifts: the glyph painted again in the spell's
// colour flies into the cast, red stays and fades when the element is wrong, grey drifts away
// on No Match. A tap that spans a few pixels gets no answer at all.
#pragma once

#include "engine/core/component.h"
#include "engine/render/color32.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/gesture/DollarPoint.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
class Texture;
}  // namespace engine
namespace Inkpad {
class Drawable;
}

class InkAnswer : public engine::Component {
 public:
  enum class Outcome { None, Accepted, Refused, NoMatch };

  engine::Ref<Inkpad::Drawable> Surface;    // whose strokes are answered, at its pixel size
  engine::Ref<engine::SpriteRenderer> Ink;  // over the canvas, in the canvas's space
  glm::vec2 FlyTo{0.0f, -3.0f};             // local units: where the runner's hand shows
  float FlySeconds = 0.25f;
  float RefusedSeconds = 0.45f;
  float FizzleSeconds = 0.4f;
  float MinSpanPixels = 4.0f;  // a drawing narrower and lower than this is a tap
  glm::vec4 RefusedColour{0.95f, 0.15f, 0.15f, 1.0f};
  glm::vec4 NoMatchColour{0.55f, 0.55f, 0.58f, 1.0f};

  // The answer now showing, for tests and pictures.
  Outcome Showing() const { return showing_; }
  // Whether a drawing of these points gets an answer.
  static bool IsAttempt(const std::vector<DollarPoint>& points, float minSpanPixels);

  void onStart() override;
  void onEnable() override;
  void onUpdate() override;
  // The road from a lifted finger to a cast runs inside one frame; its end is judged here.
  void onLateUpdate() override;

  static void reflect(engine::Fields<InkAnswer>& f);

 private:
  void OnDrawFinished(const std::vector<DollarPoint>& points);
  void OnRecognised(const std::string& name);
  void OnAccepted() { outcome_ = Outcome::Accepted; }
  void OnRefused() { outcome_ = Outcome::Refused; }
  glm::vec4 ColourOf(Outcome outcome) const;
  bool EnsureTexture();
  void Paint(glm::vec4 colour);
  void Show(Outcome outcome);
  void Animate(float t);
  float SecondsOf(Outcome outcome) const;

  std::shared_ptr<engine::Texture> texture_;
  std::vector<DollarPoint> points_;
  std::string name_;
  bool drawn_ = false;
  Outcome outcome_ = Outcome::None;
  Outcome showing_ = Outcome::None;
  float age_ = 0.0f;
  Subscriptions subscriptions_{*this, engine::Until::Disable};
};
