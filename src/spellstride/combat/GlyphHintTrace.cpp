// Choosing the template, and walking the dots along it frame by frame.
#include "spellstride/combat/GlyphHintTrace.h"

#include "engine/core/object.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/gesture/CanvasScreenArea.h"
#include "spellstride/gesture/Drawable.h"
#include "spellstride/gesture/GestureTemplates.h"
#include "spellstride/model/Spell.h"

#include <set>
#include <utility>

namespace {

// Plays a one-time hint: a row of dots sweeps along a spell's glyph when the counter-spell is
// announced. OnCounterSpellShown turns the template into a path, records the name and starts Run,
// which calls Place once a frame until the tail has left the path. The recorded names sit in a
// function-local static shared by every instance, so they outlast any one component. Dots are
// shown and hidden through their alpha alone.
std::set<std::string>& shownSpells() {
  static std::set<std::string> shown;
  return shown;
}

}  // namespace

bool GlyphHintTrace::AlreadyShown(const std::string& spellName) { return shownSpells().count(spellName) > 0; }

void GlyphHintTrace::ForgetShown() { shownSpells().clear(); }

void GlyphHintTrace::onStart() {
  HideDots();
  subscriptions_.subscribe<&GlyphHintTrace::OnCounterSpellShown>(GameAction::EnemyInRangeToShowCounterSpell, this);
}

// The first template of the name is the way the icon shows too (tools/make_icons.py).
void GlyphHintTrace::OnCounterSpellShown(Spell* spell) {
  if (!spell || AlreadyShown(spell->Name)) return;
  const std::vector<GestureTemplate> templates = GestureTemplates::Get().GetRawTemplatesByName(spell->Name);
  if (templates.empty()) return;
  GlyphTracePath path(*templates.front().Points);
  if (path.empty()) return;
  // Recorded only once there is a path to draw, so a spell without a usable template is tried
  // again at its next announcement. The record is made at the start, so a trace cut short by a
  // newer spell is not replayed.
  shownSpells().insert(spell->Name);
  // A trace still running gives way to the newer spell's.
  stopAllRoutines();
  startRoutine(Run(std::move(path)));
}

engine::Routine GlyphHintTrace::Run(GlyphTracePath path) {
  const float tail = TailSpacing * static_cast<float>(Dots.size());
  float seconds = 0.0f;
  while (seconds / TraceSeconds - tail <= 1.0f) {
    // A finger down is the player drawing: the dots would run through their line, so they
    // wait, hidden, and go on from where they were once it lifts.
    if (FingerDown()) {
      HideDots();
    } else {
      Place(path, seconds / TraceSeconds);
      seconds += world().clock().deltaTime;
    }
    co_await engine::NextFrame{};
  }
  HideDots();
}

bool GlyphHintTrace::FingerDown() const {
  const engine::InputState& input = world().input();
  return input.pointerHeld || input.touchCount > 0;
}

// Dot k trails the head by k spacings and fades with k; a dot off either end of the path hides.
void GlyphHintTrace::Place(const GlyphTracePath& path, float headFraction) {
  const Inkpad::Drawable* surface = Surface.get();
  const std::optional<CanvasScreenArea> area = surface ? CanvasScreenArea::of(*surface) : std::nullopt;
  const float count = static_cast<float>(Dots.size());
  for (std::size_t k = 0; k < Dots.size(); ++k) {
    engine::Image* dot = Dots[k].get();
    if (!dot) continue;
    const float fraction = headFraction - TailSpacing * static_cast<float>(k);
    const bool onPath = area && fraction >= 0.0f && fraction <= 1.0f;
    // Dividing by the count, not by count - 1, keeps the last dot visible: with 5 dots and
    // HeadAlpha 0.6 the head gets 0.6 and the last dot 0.6 * (1 - 4/5) = 0.12.
    dot->color.a = onPath ? HeadAlpha * (1.0f - static_cast<float>(k) / count) : 0.0f;
    if (!onPath) continue;
    engine::Transform& transform = dot->object().transform();
    const glm::vec2 screen = area->toScreen(path.at(fraction));
    transform.setPosition({screen.x, screen.y, transform.position().z});
  }
}

void GlyphHintTrace::HideDots() {
  for (const auto& dot : Dots)
    if (engine::Image* image = dot.get()) image->color.a = 0.0f;
}

void GlyphHintTrace::reflect(engine::Fields<GlyphHintTrace>& f) {
  f.field("Surface", &GlyphHintTrace::Surface, engine::Required)
      .field("Dots", &GlyphHintTrace::Dots)
      .field("TraceSeconds", &GlyphHintTrace::TraceSeconds)
      .field("TailSpacing", &GlyphHintTrace::TailSpacing)
      .field("HeadAlpha", &GlyphHintTrace::HeadAlpha);
}
