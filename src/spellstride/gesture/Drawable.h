// The drawing canvas: paints a red trail into its texture while the finger is down over it,
// records one point a frame in texture pixels with the stroke number, and hands the drawing
// on when it is finished (FinishDraw, or the Space key).
#pragma once

#include "engine/core/component.h"
#include "engine/core/layer_mask.h"
#include "engine/render/color32.h"
#include "spellstride/core/Channel.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/gesture/DollarPoint.h"
#include "spellstride/gesture/PenStrokes.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Camera;
class ParticleSystem;
class Sprite;
class Texture;
}  // namespace engine

namespace Inkpad {

class Drawable : public engine::Component {
 public:
  // What a frame over the canvas does with the finger's world position.
  using Brush_Function = std::function<void(glm::vec2)>;

  engine::Ref<engine::Camera> drawCam;
  // Raised by InsertData with the finished drawing; the authoring tool listens here.
  Channel<const std::vector<DollarPoint>&> OnDrawFinished;
  glm::vec4 Pen_Colour{1.0f, 0.0f, 0.0f, 1.0f};
  // Half the pen's side in pixels, shared by every surface: a stamp is 2 × 3 + 1 pixels wide.
  static inline std::int32_t Pen_Width = 3;
  Brush_Function current_brush;
  engine::LayerMask Drawing_Layers;
  bool Reset_Canvas_On_Play = true;
  glm::vec4 Reset_Colour{0.0f};
  // The surface created last in the current world; none once that world is gone.
  struct LastSurface {
    Drawable* get() const;
  };
  static inline const LastSurface drawable;
  std::shared_ptr<engine::Sprite> drawable_sprite;
  std::shared_ptr<engine::Texture> drawable_texture;
  // Pixel position of the previous brush frame; (0, 0) stands for none.
  glm::vec2 previous_drag_position{0.0f};
  // Reset_Colour in 8-bit form, converted once, so a reset is a plain fill.
  engine::Color32 clean_colour;
  bool mouse_was_previously_held_down = false;
  // The press began off the canvas: nothing is drawn until the pointer is released.
  bool no_drawing_on_current_drag = false;
  engine::Ref<engine::ParticleSystem> DrawingParticles;

  void InsertData();
  void PenBrush(glm::vec2 world_point);
  // Paints like PenBrush but records no point.
  void BrushTemplate(glm::vec2 world_position);
  void SetPenBrush();
  bool InRange() const;
  glm::vec2 WorldToPixelCoordinates(glm::vec2 world_position) const;
  void MarkPixelsToColour(glm::vec2 center_pixel, std::int32_t pen_thickness, glm::vec4 color_of_pen);
  void MarkPixelToChange(std::int32_t x, std::int32_t y, glm::vec4 color,
                         std::vector<engine::Color32>& textureColors) const;
  void ColourBetween(glm::vec2 start_point, glm::vec2 end_point, std::int32_t width, glm::vec4 color);
  // The brushes mark the texture's own pixels, so applying is the upload alone, without mips.
  void ApplyMarkedPixelChanges(const std::shared_ptr<engine::Texture>& texture) const;
  // Paints the square straight into the texture and uploads it with its mips.
  void ColourPixels(glm::vec2 center_pixel, std::int32_t pen_thickness, glm::vec4 color_of_pen);
  void ResetCanvas(const std::shared_ptr<engine::Texture>& texture);

  // The drawing in progress and the number its next points get.
  const std::vector<DollarPoint>& DrawPoints() const { return _drawPoints; }
  std::int32_t StrokeIndex() const { return _strokeIndex; }

  void onAwake() override;
  void onEnable() override;
  void onUpdate() override;

  static void reflect(engine::Fields<Drawable>& f);

 private:
  // W × H: the sprite's pixel rectangle, truncated to whole pixels.
  std::int32_t CanvasWidth() const;
  std::int32_t CanvasHeight() const;
  const engine::Sprite& CanvasSprite() const;
  engine::Texture& CanvasTexture() const;
  // The pen on the canvas texture's pixels, with the sprite's width as the row width.
  PenStrokes Pen() const;
  glm::vec3 PointerWorldPosition() const;
  bool OverCanvas(glm::vec3 world_point) const;
  // The brush frame without its record: paints from the previous position, returns the pixel.
  glm::vec2 PaintTo(glm::vec2 world_position);
  void RequireRendererAndCollider();

  std::vector<DollarPoint> _drawPoints;
  std::int32_t _strokeIndex = 0;
  Subscriptions subscriptions_{*this, engine::Until::Disable};
};

}  // namespace Inkpad
