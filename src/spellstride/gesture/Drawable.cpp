// The drawing surface's frame step, brushes and pixel rules.
#include "spellstride/gesture/Drawable.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "spellstride/core/DrawActions.h"
#include "spellstride/gesture/UiPointer.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Inkpad {

namespace {

// Vector equality within a squared distance of 1e-10: how (0, 0) comes to mean "no previous
// position", and why a stroke through pixel (0, 0) starts afresh there.
bool IsNoPosition(glm::vec2 p) { return glm::dot(p, p) < 1e-10f; }

// The sprite's side in whole pixels; a side no texture could have counts as none.
std::int32_t WholePixels(float v) {
  return v >= 0.0f && v <= static_cast<float>(engine::Texture::kMaxSize) ? static_cast<std::int32_t>(v) : 0;
}

struct LastSurfaceOfWorld {
  engine::Ref<Drawable> surface;
};

}  // namespace

Drawable* Drawable::LastSurface::get() const { return engine::World::currentState<LastSurfaceOfWorld>().surface.get(); }

void Drawable::onAwake() {
  world().state<LastSurfaceOfWorld>().surface = ref<Drawable>();
  SetPenBrush();
  RequireRendererAndCollider();
  clean_colour = engine::Color32::from(Reset_Colour);
  if (Reset_Canvas_On_Play) ResetCanvas(drawable_texture);
}

void Drawable::RequireRendererAndCollider() {
  if (!getComponent<engine::SpriteRenderer>()) object().addComponent<engine::SpriteRenderer>().sprite = drawable_sprite;
  if (!getComponent<engine::BoxCollider2D>())
    object().addComponent<engine::BoxCollider2D>().size = glm::vec2(CanvasSprite().bounds().size());
}

void Drawable::onEnable() { subscriptions_.subscribe<&Drawable::InsertData>(DrawActions::FinishDraw, this); }

void Drawable::onUpdate() {
  // A finger on the pause button or the pause panel draws nothing.
  if (UiPointer::Owns(world())) return;
  const engine::InputState& input = world().input();
  const bool touch = input.platform == engine::InputPlatform::Touch;
  const bool firstTouch = touch && input.touchCount > 0;
  const bool held = input.pointerHeld || (firstTouch && input.touch0.phase == engine::TouchPhase::Began);

  if (held && !no_drawing_on_current_drag) {
    DrawingParticles->play();
    const glm::vec3 world_point = PointerWorldPosition();
    if (OverCanvas(world_point)) {
      current_brush(glm::vec2(world_point));
      DrawingParticles->transform().setPosition(world_point);
    } else {
      previous_drag_position = glm::vec2(0.0f);
      if (!mouse_was_previously_held_down) no_drawing_on_current_drag = true;
    }
  }
  if (!held) {
    DrawingParticles->stop();
    previous_drag_position = glm::vec2(0.0f);
    no_drawing_on_current_drag = false;
  }
  // Only a release over the canvas ends a stroke; on a device the button and the touch
  // may both count in one frame, and only equality of stroke numbers matters downstream.
  if (input.pointerReleased && InRange()) ++_strokeIndex;
  if (firstTouch && input.touch0.phase == engine::TouchPhase::Ended && InRange()) ++_strokeIndex;
  if (input.keyDown(engine::Key::Space)) InsertData();
  mouse_was_previously_held_down = held;
}

glm::vec3 Drawable::PointerWorldPosition() const {
  const engine::InputState& input = world().input();
  const glm::vec2 screen =
      input.platform == engine::InputPlatform::Touch ? input.touch0.position : input.pointerPosition;
  return drawCam->ScreenToWorldPoint(glm::vec3(screen, 0.0f));
}

bool Drawable::OverCanvas(glm::vec3 world_point) const {
  return engine::Physics2D::overlapPoint(glm::vec2(world_point), Drawing_Layers) != nullptr;
}

bool Drawable::InRange() const { return OverCanvas(PointerWorldPosition()); }

void Drawable::SetPenBrush() {
  current_brush = [this](glm::vec2 world_point) { PenBrush(world_point); };
}

void Drawable::PenBrush(glm::vec2 world_point) {
  const glm::vec2 pixel = PaintTo(world_point);
  // No minimum spacing: a finger held still records the same point every frame.
  _drawPoints.emplace_back(pixel.x, pixel.y, _strokeIndex);
}

void Drawable::BrushTemplate(glm::vec2 world_position) { PaintTo(world_position); }

glm::vec2 Drawable::PaintTo(glm::vec2 world_position) {
  const glm::vec2 pixel = WorldToPixelCoordinates(world_position);
  // Marked in place: copying the whole canvas out and back was nearly all of a drawing frame.
  if (IsNoPosition(previous_drag_position))
    MarkPixelsToColour(pixel, Pen_Width, Pen_Colour);
  else
    ColourBetween(previous_drag_position, pixel, Pen_Width, Pen_Colour);
  ApplyMarkedPixelChanges(drawable_texture);
  previous_drag_position = pixel;
  return pixel;
}

glm::vec2 Drawable::WorldToPixelCoordinates(glm::vec2 world_position) const {
  const glm::vec3 local = transform().inverseTransformPoint(glm::vec3(world_position, 0.0f));
  const engine::Sprite& sprite = CanvasSprite();
  const float width = sprite.rect.width;
  const float height = sprite.rect.height;
  // One factor for both axes, taken from x.
  const float unitsToPixels = width / sprite.bounds().size().x * transform().localScale().x;
  // nearbyint in the default rounding mode sends ties to the even integer.
  return {std::nearbyint(local.x * unitsToPixels + width * 0.5f),
          std::nearbyint(local.y * unitsToPixels + height * 0.5f)};
}

PenStrokes Drawable::Pen() const { return PenStrokes(CanvasTexture().editPixels(), CanvasWidth()); }

void Drawable::MarkPixelsToColour(glm::vec2 center_pixel, std::int32_t pen_thickness, glm::vec4 color_of_pen) {
  Pen().MarkPixelsToColour(center_pixel, pen_thickness, color_of_pen);
}

void Drawable::MarkPixelToChange(std::int32_t x, std::int32_t y, glm::vec4 color,
                                 std::vector<engine::Color32>& textureColors) const {
  PenStrokes(textureColors, CanvasWidth()).MarkPixelToChange(x, y, color);
}

void Drawable::ColourBetween(glm::vec2 start_point, glm::vec2 end_point, std::int32_t width, glm::vec4 color) {
  Pen().ColourBetween(start_point, end_point, width, color);
}

void Drawable::ApplyMarkedPixelChanges(const std::shared_ptr<engine::Texture>& texture) const {
  if (!texture) throw engine::MissingReference(object().name + ": Drawable has no texture to paint");
  texture->apply(false);
}

void Drawable::ColourPixels(glm::vec2 center_pixel, std::int32_t pen_thickness, glm::vec4 color_of_pen) {
  engine::Texture& texture = CanvasTexture();
  // The texture's own rows, with the stamp's clipping: SetPixel would wrap round instead.
  PenStrokes(texture.editPixels(), texture.width()).MarkPixelsToColour(center_pixel, pen_thickness, color_of_pen);
  texture.apply();
}

void Drawable::ResetCanvas(const std::shared_ptr<engine::Texture>& texture) {
  _drawPoints.clear();
  if (!texture) throw engine::MissingReference(object().name + ": Drawable has no texture to reset");
  const auto canvasPixels = static_cast<std::size_t>(CanvasWidth()) * static_cast<std::size_t>(CanvasHeight());
  if (canvasPixels == texture->pixels().size()) {
    // Filled in place: a clean canvas kept beside the texture would double its memory.
    texture->fillPixels(clean_colour);
  } else {
    texture->setPixels32(std::vector<engine::Color32>(canvasPixels, clean_colour));  // refused, with its error
  }
  texture->apply(true);
}

void Drawable::InsertData() {
  // Each receiver gets its own copy, made before the canvas is cleared.
  if (!OnDrawFinished.empty()) OnDrawFinished.publish(std::vector<DollarPoint>(_drawPoints));
  if (!DrawActions::OnDrawFinished.empty()) DrawActions::OnDrawFinished.publish(std::vector<DollarPoint>(_drawPoints));
  previous_drag_position = glm::vec2(0.0f);
  no_drawing_on_current_drag = false;
  ResetCanvas(drawable_texture);
  _strokeIndex = 0;
}

std::int32_t Drawable::CanvasWidth() const { return WholePixels(CanvasSprite().rect.width); }

std::int32_t Drawable::CanvasHeight() const { return WholePixels(CanvasSprite().rect.height); }

const engine::Sprite& Drawable::CanvasSprite() const {
  if (!drawable_sprite) throw engine::MissingReference(object().name + ": Drawable has no drawable_sprite");
  return *drawable_sprite;
}

engine::Texture& Drawable::CanvasTexture() const {
  if (!drawable_texture) throw engine::MissingReference(object().name + ": Drawable has no drawable_texture");
  return *drawable_texture;
}

void Drawable::reflect(engine::Fields<Drawable>& f) {
  f.field("drawCam", &Drawable::drawCam, engine::Required)
      .field("Pen_Colour", &Drawable::Pen_Colour)
      .field("Drawing_Layers", &Drawable::Drawing_Layers)
      .field("Reset_Canvas_On_Play", &Drawable::Reset_Canvas_On_Play)
      .field("Reset_Colour", &Drawable::Reset_Colour)
      .field("drawable_sprite", &Drawable::drawable_sprite, engine::Required)
      .field("drawable_texture", &Drawable::drawable_texture, engine::Required)
      .field("DrawingParticles", &Drawable::DrawingParticles, engine::Required);
  f.op("InsertData", &Drawable::InsertData).op("SetPenBrush", &Drawable::SetPenBrush);
}

}  // namespace Inkpad
