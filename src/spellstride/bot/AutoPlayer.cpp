// The bot's eyes (the spell display, the canvas, the panels) and hands (scripted input).
#include "spellstride/bot/AutoPlayer.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "spellstride/combat/SpellCaster.h"
#include "spellstride/combat/UISpellCast.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/gesture/Drawable.h"
#include "spellstride/model/Spell.h"
#include "spellstride/model/SpellContainer.h"
#include "spellstride/shell/FrontDoor.h"
#include "spellstride/shell/LevelManager.h"

#include <algorithm>

namespace bot {
namespace {

// An icon fading in or out counts as seen from half opacity: alpha 0.5 passes, 0.49 does not.
constexpr float kVisibleAlpha = 0.5f;
// The glyph fills most of the area it is drawn in, as a thumb would.
constexpr float kGlyphShareOfCanvas = 0.6f;

}  // namespace

// The world and the input are held by reference, so both must outlive the bot.
AutoPlayer::AutoPlayer(engine::World& world, engine::ScriptedInput& input, BotOptions options)
    : world_(world), input_(input), options_(options), rng_(options.seed), missRng_(options.seed) {
  // Accepted casts are counted from this event, while castsTried_ goes up when a stroke is
  // prepared, so the two need not match.
  subscriptions_.subscribe<&AutoPlayer::OnCastAccepted>(GameAction::EnemyCounterSpellShouldDisappear, this);
}

// Works back from the sprite on show to a spell name. Each missing piece gives nullopt, which
// beforeFrame treats as no icon on screen.
std::optional<std::string> AutoPlayer::visibleCounterSpell() const {
  auto* display = world_.findFirst<UISpellCast>();
  if (!display) return std::nullopt;
  engine::Image* icon = display->SpellCastImage.get();
  if (!icon || !icon->isActiveAndEnabled() || !icon->sprite || icon->drawColor().a < kVisibleAlpha) return std::nullopt;
  // A player learns which icon stands for which spell; the caster's spell book is that knowledge.
  auto* caster = world_.findFirst<SpellCaster>();
  if (!caster || !caster->SpellContainer) return std::nullopt;
  // If two spells share a sprite, the first in the book gives the name.
  for (const auto& spell : caster->SpellContainer->Spells)
    if (spell && spell->sprite == icon->sprite) return spell->Name;
  return std::nullopt;
}

std::optional<std::pair<glm::vec2, glm::vec2>> AutoPlayer::canvasScreenRect() const {
  auto* canvas = world_.findFirst<Inkpad::Drawable>();
  if (!canvas) return std::nullopt;
  auto* renderer = canvas->getComponent<engine::SpriteRenderer>();
  engine::Camera* camera = canvas->drawCam.get();
  if (!renderer || !camera) return std::nullopt;
  const auto bounds = renderer->bounds();
  const glm::vec3 a = camera->WorldToScreenPoint(bounds.min());
  const glm::vec3 b = camera->WorldToScreenPoint(bounds.max());
  // Projection may swap the corners on either axis, so they are sorted per axis; drawingArea and
  // startStroke count on first being the lower corner.
  return std::pair{glm::min(glm::vec2(a), glm::vec2(b)), glm::max(glm::vec2(a), glm::vec2(b))};
}

std::optional<std::pair<glm::vec2, glm::vec2>> AutoPlayer::drawingArea() const {
  auto rect = canvasScreenRect();
  if (!rect || options_.spot == DrawingSpot::Canvas) return rect;
  const float third = (rect->second.x - rect->first.x) / 3.0f;
  // Relies on the three thirds standing in left-to-right order in the enum. On a canvas from x 0
  // to 900, MiddleThird has index 1 and gives 300 to 600; the height stays whole.
  const int index = static_cast<int>(options_.spot) - static_cast<int>(DrawingSpot::LeftThird);
  rect->first.x += third * static_cast<float>(index);
  rect->second.x = rect->first.x + third;
  return rect;
}

bool AutoPlayer::missesThisTime() {
  // The roll is 0 to 99, so 25 percent misses on 0 to 24 and 100 misses on every roll. At 0 no
  // number is drawn.
  return options_.missPercent > 0 && std::uniform_int_distribution<int>(0, 99)(missRng_) < options_.missPercent;
}

std::string AutoPlayer::glyphToDraw(const std::string& counterSpell) {
  if (options_.behaviour != Behaviour::WrongGlyph && !missesThisTime()) return counterSpell;
  const auto& shapes = glyphShapes();
  // The wrong glyph is the next in the list, wrapping at the end: Frost for Fireball, Fireball for
  // Shield. A spell without a shape gets the first one.
  for (std::size_t i = 0; i < shapes.size(); ++i)
    if (shapes[i].name == counterSpell) return shapes[(i + 1) % shapes.size()].name;
  return shapes.front().name;
}

void AutoPlayer::startStroke(const std::string& glyph) {
  const GlyphPath* path = findGlyph(glyph);
  const auto rect = drawingArea();
  // Leaves stroke_ as it was, and beforeFrame calls this only with it empty, so it can tell that
  // nothing is to be drawn.
  if (!path || !rect) return;
  const glm::vec2 size = rect->second - rect->first;
  const GlyphPath drawn = drawnAnyWay(*path, rng_);
  // Sized by the shorter side so the glyph fits both ways: an area of 900 by 600 gives a base size
  // of 360.
  const HandStyle style = randomStyle((rect->first + rect->second) * 0.5f,
                                      std::min(size.x, size.y) * kGlyphShareOfCanvas, options_.variety, rng_);
  // strokeFrames divides by dt, so a clock that has not advanced is replaced by a sixtieth of a
  // second.
  const float dt = world_.clock().deltaTime > 0 ? world_.clock().deltaTime : 1.0f / 60.0f;
  stroke_ = strokeFrames(drawn, style, dt, rng_);
  std::reverse(stroke_.begin(), stroke_.end());  // popped from the back
  ++castsTried_;
}

// Returns true only when a tap was queued, and beforeFrame then queues nothing else in that call.
bool AutoPlayer::pressPanelButton(engine::Object& panel) {
  if (!panel.activeInHierarchy()) return false;
  auto* button = panel.getComponentInChildren<engine::Button>();
  auto* rect = button ? button->getComponent<engine::UIRect>() : nullptr;
  if (!rect) return false;
  // A tap: down this frame, up the next.
  const glm::vec2 centre = rect->screenRect().center();
  input_.press(centre);
  input_.release();
  return true;
}

void AutoPlayer::beforeFrame() {
  if (!input_.idle()) return;  // the last gesture is still being played
  const double now = world_.clock().time;

  // A person taps the front door to play, as anything on the screen would be tapped.
  if (auto* door = world_.findFirst<FrontDoor>(); door && door->Prompt && pressPanelButton(*door->Prompt)) return;
  if (auto* level = world_.findFirst<LevelManager>()) {
    if (level->LevelCompletedGO && pressPanelButton(*level->LevelCompletedGO)) return;
    if (options_.pressRetry && level->LevelFailedGO && pressPanelButton(*level->LevelFailedGO)) return;
  }

  if (touching_) {
    // The finger lifts on the call after the last position. Lifting at 10.0 with the default 0.8
    // allows the next stroke from 10.8.
    if (stroke_.empty()) {
      input_.release();
      touching_ = false;
      nextDrawAt_ = now + options_.retrySeconds;
      return;
    }
    input_.moveTo(stroke_.back());
    stroke_.pop_back();
    return;
  }

  if (options_.behaviour == Behaviour::Idle) return;
  const auto counterSpell = visibleCounterSpell();
  if (!counterSpell) {
    // Forgetting the sighting makes the next icon wait the full reaction time again.
    seenAt_ = -1.0;
    return;
  }
  if (seenAt_ < 0) seenAt_ = now;
  // Both waits must be over. An icon seen at 5.0 may be answered from 5.5 by default; if it stays,
  // only the retry wait matters after that.
  if (now < seenAt_ + options_.reactionSeconds || now < nextDrawAt_) return;
  startStroke(glyphToDraw(*counterSpell));
  if (stroke_.empty()) return;
  // The first position is the press; later calls play the rest as moves, one per call.
  input_.press(stroke_.back());
  stroke_.pop_back();
  touching_ = true;
}

}  // namespace bot
