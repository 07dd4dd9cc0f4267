// Judging a finished drawing's outcome, painting it once on its own texture and moving it.
#include "spellstride/combat/InkAnswer.h"

#include "engine/core/object.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "spellstride/core/DrawActions.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/gesture/Drawable.h"
#include "spellstride/gesture/PenStrokes.h"
#include "spellstride/model/Spell.h"

#include <glm/common.hpp>

#include <algorithm>

namespace {

// The spell icons' own element colours, so the line matches the picture the player traced.
glm::vec4 ElementColour(SpellElement element) {
  switch (element) {
    case SpellElement::FIRE: return {1.0f, 0.47f, 0.16f, 1.0f};
    case SpellElement::ICE: return {0.43f, 0.8f, 1.0f, 1.0f};
    case SpellElement::THUNDER: return {1.0f, 0.86f, 0.2f, 1.0f};
    case SpellElement::MAGIC: return {0.8f, 0.51f, 1.0f, 1.0f};
  }
  // Reached only by a value outside the four elements; white then stands in.
  return glm::vec4(1.0f);
}

// Returns null when no loaded spell has the name. The pointer does not own the spell, so use it at
// once rather than keep it.
const Spell* SpellNamed(const std::string& name) {
  for (const auto& spell : Spell::loaded())
    if (spell && spell->Name == name) return spell.get();
  return nullptr;
}

// Fast at first, slow at the end: t = 0.5 gives 0.75.
float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

}  // namespace

bool InkAnswer::IsAttempt(const std::vector<DollarPoint>& points, float minSpanPixels) {
  if (points.empty()) return false;
  glm::vec2 lo{points.front().Point.x, points.front().Point.y}, hi = lo;
  for (const DollarPoint& p : points) {
    lo = glm::min(lo, glm::vec2(p.Point.x, p.Point.y));
    hi = glm::max(hi, glm::vec2(p.Point.x, p.Point.y));
  }
  return std::max(hi.x - lo.x, hi.y - lo.y) >= minSpanPixels;
}

void InkAnswer::onStart() {
  if (engine::SpriteRenderer* ink = Ink.get(); ink && Surface && Surface->drawable_sprite) ink->color.a = 0.0f;
}

// Made at the first answer, not at start: a canvas-sized texture is 2 MB that a level with
// no drawing never needs, and the ink shows nothing before it.
bool InkAnswer::EnsureTexture() {
  if (texture_) return true;
  const Inkpad::Drawable* surface = Surface.get();
  engine::SpriteRenderer* ink = Ink.get();
  // Nothing is stored on failure, so the next answer tries again.
  if (!surface || !ink || !surface->drawable_sprite) return false;
  const engine::Sprite& canvas = *surface->drawable_sprite;
  const auto w = static_cast<int>(canvas.rect.width), h = static_cast<int>(canvas.rect.height);
  texture_ = std::make_shared<engine::Texture>(w, h, false);
  // Same size, pivot and pixels per unit as the canvas sprite, so a point in canvas pixels lands
  // on the same pixel of the ink.
  ink->sprite = engine::Sprite::create(texture_, {0.0f, 0.0f, canvas.rect.width, canvas.rect.height}, canvas.pivot,
                                       canvas.pixelsPerUnit);
  return true;
}

// A drawing's events can arrive in any order within a frame: the points and the name are only
// noted, and onLateUpdate judges them together.
void InkAnswer::onEnable() {
  subscriptions_.subscribe<&InkAnswer::OnDrawFinished>(DrawActions::OnDrawFinished, this);
  subscriptions_.subscribe<&InkAnswer::OnRecognised>(DrawActions::SendRecognitionResult, this);
  subscriptions_.subscribe<&InkAnswer::OnAccepted>(GameAction::EnemyCounterSpellShouldDisappear, this);
  subscriptions_.subscribe<&InkAnswer::OnRefused>(GameAction::FailSpellCasted, this);
}

void InkAnswer::OnDrawFinished(const std::vector<DollarPoint>& points) {
  drawn_ = IsAttempt(points, MinSpanPixels);
  // Copied because painting waits until onLateUpdate. A stroke too small to count leaves the
  // earlier points in place.
  if (drawn_) points_ = points;
}

void InkAnswer::OnRecognised(const std::string& name) { name_ = name; }

void InkAnswer::onLateUpdate() {
  // A recognised name the caster did not answer (casting not allowed) fizzles like No Match.
  if (drawn_) Show(outcome_ == Outcome::None ? Outcome::NoMatch : outcome_);
  // Cleared every frame, drawing or not, so an outcome or name cannot leak into a later drawing.
  // This must follow Show, which still needs the name for the colour.
  drawn_ = false;
  outcome_ = Outcome::None;
  name_.clear();
}

// An accepted spell whose name is not among the loaded ones falls through to the no-match colour.
glm::vec4 InkAnswer::ColourOf(Outcome outcome) const {
  if (outcome == Outcome::Refused) return RefusedColour;
  if (outcome == Outcome::Accepted)
    if (const Spell* spell = SpellNamed(name_)) return ElementColour(spell->SpellElement);
  return NoMatchColour;
}

// A new answer replaces one still running. showing_ must be set before Animate, which picks its
// motion by it; Animate(0) also undoes the offset, shrink and fade left by the previous answer.
void InkAnswer::Show(Outcome outcome) {
  if (!Ink || !EnsureTexture()) return;
  Paint(ColourOf(outcome));
  showing_ = outcome;
  age_ = 0.0f;
  Animate(0.0f);
}

void InkAnswer::Paint(glm::vec4 colour) {
  texture_->fillPixels(engine::Color32{});
  PenStrokes pen(texture_->editPixels(), texture_->width());
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const DollarPoint& p = points_[i];
    const glm::vec2 here{p.Point.x, p.Point.y};
    // The first point of each stroke is joined to itself, so it leaves a dot and no line runs
    // across the gap where the finger was lifted.
    const bool joined = i > 0 && points_[i - 1].StrokeIndex == p.StrokeIndex;
    const glm::vec2 from = joined ? glm::vec2(points_[i - 1].Point.x, points_[i - 1].Point.y) : here;
    pen.ColourBetween(from, here, Inkpad::Drawable::Pen_Width, colour);
  }
  // Applied once, after the whole drawing is in the pixels, rather than for each segment.
  texture_->apply(false);
}

float InkAnswer::SecondsOf(Outcome outcome) const {
  if (outcome == Outcome::Accepted) return FlySeconds;
  return outcome == Outcome::Refused ? RefusedSeconds : FizzleSeconds;
}

void InkAnswer::onUpdate() {
  if (showing_ == Outcome::None) return;
  age_ += world().clock().deltaTime;
  const float seconds = SecondsOf(showing_);
  // Checked before the division, so t stays below 1 and a duration of zero ends the answer here
  // instead of dividing by zero.
  if (age_ >= seconds) {
    showing_ = Outcome::None;
    if (auto* ink = Ink.get()) ink->color.a = 0.0f;
    return;
  }
  Animate(age_ / seconds);
}

// t runs 0..1 over the answer's time: the accepted line shrinks into the hand, the refused one
// holds still and fades late, the fizzle sinks a little as it fades.
void InkAnswer::Animate(float t) {
  engine::SpriteRenderer* ink = Ink.get();
  if (!ink) return;
  engine::Transform& node = ink->transform();
  if (showing_ == Outcome::Accepted) {
    const float e = EaseOut(t);
    node.setLocalPosition(glm::vec3(FlyTo * e, 0.0f));
    // Shrinks to a fifth of full size. Halfway through the time e is 0.75, so the scale is already
    // 0.4 while the alpha is still 0.5.
    node.setLocalScale(glm::vec3(1.0f - 0.8f * e, 1.0f - 0.8f * e, 1.0f));
    // The tint stays white because the colour is already in the painted pixels; only alpha
    // changes.
    ink->color = glm::vec4(1.0f, 1.0f, 1.0f, 1.0f - t);
  } else {
    node.setLocalPosition(glm::vec3(0.0f, showing_ == Outcome::NoMatch ? -0.3f * t : 0.0f, 0.0f));
    node.setLocalScale(glm::vec3(1.0f));
    // Squaring t holds the refused line longer: halfway through it still has alpha 0.75, against
    // 0.5 for the fizzle.
    ink->color = glm::vec4(1.0f, 1.0f, 1.0f, showing_ == Outcome::Refused ? 1.0f - t * t : 1.0f - t);
  }
}

// FlyTo is an offset in the ink's local space, the three durations are in seconds, and
// MinSpanPixels is in canvas pixels.
void InkAnswer::reflect(engine::Fields<InkAnswer>& f) {
  f.field("Surface", &InkAnswer::Surface, engine::Required)
      .field("Ink", &InkAnswer::Ink, engine::Required)
      .field("FlyTo", &InkAnswer::FlyTo)
      .field("FlySeconds", &InkAnswer::FlySeconds)
      .field("RefusedSeconds", &InkAnswer::RefusedSeconds)
      .field("FizzleSeconds", &InkAnswer::FizzleSeconds)
      .field("MinSpanPixels", &InkAnswer::MinSpanPixels)
      .field("RefusedColour", &InkAnswer::RefusedColour)
      .field("NoMatchColour", &InkAnswer::NoMatchColour);
}
