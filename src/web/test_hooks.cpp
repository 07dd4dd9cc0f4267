// A few looks into the running game for the browser tests, called from the page with
// Module.ccall: what scene is up, how much game time passed, how many enemies stand, which
// level is saved, where on the canvas the counter-spell of the enemy ahead would be drawn, and
// where the button of the win or lose panel is, and whether the front door waits for its tap;
// quitting as leaving the page does, without the
// page going away; and a line written through the engine log.
#include "web/web_host.h"

#include "engine/physics/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "spellstride/bot/AutoPlayer.h"
#include "spellstride/bot/GlyphPath.h"
#include "spellstride/enemies/Enemy.h"
#include "spellstride/gesture/Drawable.h"
#include "spellstride/shell/FrontDoor.h"
#include "spellstride/shell/LevelManager.h"
#include "spellstride/shell/UserPreferences.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <string>

namespace web {
extern WebHost* activeHost;
}

namespace {

engine::World* world() { return web::activeHost ? web::activeHost->world() : nullptr; }

// Kept until the next call, so the page can read the text it was handed.
const char* keep(std::string text) {
  static std::string kept;
  kept = std::move(text);
  return kept.c_str();
}

// The glyph's corners laid over the middle of the canvas, in screen pixels (origin bottom
// left); the test draws through them with touches.
nlohmann::json glyphOnCanvas(engine::World& w, const bot::GlyphPath& glyph) {
  auto* canvas = w.findFirst<Inkpad::Drawable>();
  auto* renderer = canvas ? canvas->getComponent<engine::SpriteRenderer>() : nullptr;
  engine::Camera* camera = canvas ? canvas->drawCam.get() : nullptr;
  if (!renderer || !camera) return nullptr;
  const auto bounds = renderer->bounds();
  const glm::vec2 a(camera->WorldToScreenPoint(bounds.min()));
  const glm::vec2 b(camera->WorldToScreenPoint(bounds.max()));
  const glm::vec2 centre = (a + b) * 0.5f;
  const glm::vec2 size = glm::abs(b - a);
  const float half = std::min(size.x, size.y) * 0.3f;
  nlohmann::json points = nlohmann::json::array();
  for (const glm::vec2 p : glyph.outline) points.push_back({centre.x + p.x * half, centre.y + p.y * half});
  return points;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void spellstride_quit() {
  if (web::activeHost) web::activeHost->quit();
}

// A line through the engine log, as the game writes one: 0 info, 1 warning, 2 error.
EMSCRIPTEN_KEEPALIVE void spellstride_log(int level, const char* text) {
  constexpr engine::LogLevel levels[] = {engine::LogLevel::Info, engine::LogLevel::Warning, engine::LogLevel::Error};
  if (level >= 0 && level < 3) engine::log::write(levels[level], text);
}

EMSCRIPTEN_KEEPALIVE long spellstride_frames() { return web::activeHost ? web::activeHost->frames() : 0; }

// Seconds of game time since the game started.
EMSCRIPTEN_KEEPALIVE double spellstride_game_time() { return world() ? world()->clock().time : 0.0; }

// Scales game time; the browser tests slow it while their finger moves, as the DevTools protocol
// takes a few frames for each touch event where a person takes one.
EMSCRIPTEN_KEEPALIVE void spellstride_set_time_scale(float scale) {
  if (world()) world()->clock().timeScale = scale;
}

// {"width", "height"}: the game's screen in pixels, the space the other hooks' points are in.
EMSCRIPTEN_KEEPALIVE const char* spellstride_screen() {
  const engine::Screen screen = world() ? world()->screen() : engine::Screen{};
  return keep(nlohmann::json{{"width", screen.width}, {"height", screen.height}}.dump());
}

EMSCRIPTEN_KEEPALIVE const char* spellstride_scene() { return keep(world() ? world()->activeSceneName() : ""); }

EMSCRIPTEN_KEEPALIVE int spellstride_enemies_alive() {
  if (!world()) return -1;
  int alive = 0;
  for (const Enemy* enemy : world()->findAll<Enemy>())
    if (enemy->GetStatus() == EnemyStatus::ALIVE) ++alive;
  return alive;
}

EMSCRIPTEN_KEEPALIVE int spellstride_level() {
  auto* prefs = world() ? world()->findFirst<UserPreferences>() : nullptr;
  return prefs ? prefs->playerData.level : -1;
}

// {"spell": name or null, "points": [[x, y], ...] or null}: the spell whose icon is on show.
EMSCRIPTEN_KEEPALIVE const char* spellstride_counter_glyph() {
  nlohmann::json out = {{"spell", nullptr}, {"points", nullptr}};
  if (engine::World* w = world()) {
    engine::ScriptedInput unused;
    const bot::AutoPlayer eyes(*w, unused, {});
    if (const auto spell = eyes.visibleCounterSpell()) {
      out["spell"] = *spell;
      if (const bot::GlyphPath* glyph = bot::findGlyph(*spell)) out["points"] = glyphOnCanvas(*w, *glyph);
    }
  }
  return keep(out.dump());
}

// {"panel": "won" or "lost", "button": [x, y]} for the panel on show, its button's centre in
// screen pixels; null when neither panel is up.
EMSCRIPTEN_KEEPALIVE const char* spellstride_panel() {
  nlohmann::json out = nullptr;
  auto* level = world() ? world()->findFirst<LevelManager>() : nullptr;
  if (!level) return keep(out.dump());
  for (const auto& [name, panel] : {std::pair{"won", level->LevelCompletedGO.get()}, std::pair{"lost", level->LevelFailedGO.get()}}) {
    if (!panel || !panel->activeInHierarchy()) continue;
    auto* button = panel->getComponentInChildren<engine::Button>();
    auto* rect = button ? button->getComponent<engine::UIRect>() : nullptr;
    if (!rect) continue;
    const glm::vec2 centre = rect->screenRect().center();
    out = {{"panel", name}, {"button", {centre.x, centre.y}}};
    break;
  }
  return keep(out.dump());
}

// {"tap": [x, y]}: where a finger would tap the front door (anywhere on it does: its middle),
// while it waits for the tap over the first level; null otherwise.
EMSCRIPTEN_KEEPALIVE const char* spellstride_front_door() {
  nlohmann::json out = nullptr;
  auto* door = world() ? world()->findFirst<FrontDoor>() : nullptr;
  if (door && door->waitingForTap()) {
    const engine::Screen screen = world()->screen();
    out = {{"tap", {screen.width * 0.5f, screen.height * 0.5f}}};
  }
  return keep(out.dump());
}

}  // extern "C"
