// The autoplay bot: plays only through input, as a person would. It watches the spell
// display for the counter-spell icon, waits a human reaction time, draws that spell's glyph
// on the canvas with its own seeded hand, from a start and a way round chosen by its seed,
// and presses the button of a win or lose panel.
#pragma once

#include "spellstride/bot/DrawingSpot.h"
#include "spellstride/bot/GlyphPath.h"
#include "spellstride/core/Subscriptions.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine {
class ScriptedInput;
class World;
class Object;
class Sprite;
}  // namespace engine

namespace bot {

enum class Behaviour {
  Play,        // draws the counter-spell's glyph
  Idle,        // never draws
  WrongGlyph,  // draws a glyph that is not the counter-spell
};

struct BotOptions {
  std::uint32_t seed = 1;
  Behaviour behaviour = Behaviour::Play;
  float reactionSeconds = 0.5f;  // from seeing the icon to touching the canvas
  float retrySeconds = 0.8f;     // before drawing again when the icon stays
  float variety = 1.0f;          // how much the hand varies, 0..1
  bool pressRetry = true;        // press the lose panel's button too
  DrawingSpot spot = DrawingSpot::Canvas;
  int missPercent = 0;  // the share of drawings that are a wrong glyph on purpose, 0..100
};

class AutoPlayer {
 public:
  AutoPlayer(engine::World& world, engine::ScriptedInput& input, BotOptions options);
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  // Looks at what the screen shows after the last frame and queues the next frame's input.
  void beforeFrame();

  int castsTried() const { return castsTried_; }
  int castsAccepted() const { return castsAccepted_; }
  void resetCounts() { castsTried_ = castsAccepted_ = 0; }

  // The glyph name behind the icon now on screen, if one is visible.
  std::optional<std::string> visibleCounterSpell() const;

  void OnCastAccepted() { ++castsAccepted_; }

 private:
  bool pressPanelButton(engine::Object& panel);
  std::optional<std::pair<glm::vec2, glm::vec2>> canvasScreenRect() const;
  std::optional<std::pair<glm::vec2, glm::vec2>> drawingArea() const;
  void startStroke(const std::string& glyph);
  std::string glyphToDraw(const std::string& counterSpell);
  bool missesThisTime();

  engine::World& world_;
  engine::ScriptedInput& input_;
  BotOptions options_;
  std::mt19937 rng_;
  std::mt19937 missRng_;  // apart from the hand's, so a run without misses draws as before

  std::vector<glm::vec2> stroke_;  // positions still to visit
  bool touching_ = false;
  double seenAt_ = -1.0;  // when the icon was first seen, game time
  double nextDrawAt_ = 0.0;
  int castsTried_ = 0;
  int castsAccepted_ = 0;
  Subscriptions subscriptions_;
};

}  // namespace bot
