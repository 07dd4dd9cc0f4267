// The review panel's picture: one template drawn as red lines on white, as recorded or after
// a stage of the $P normalisation.
#pragma once

#include "engine/core/component.h"
#include "engine/render/color32.h"
#include "spellstride/gesture/DollarPRecognizer.h"
#include "spellstride/gesture/GestureTemplate.h"
#include "spellstride/gesture/Step.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Texture;
}

class DisplayTemplate : public engine::Component {
 public:
  std::shared_ptr<engine::Texture> drawable_texture;
  std::vector<engine::Color32> cur_colors;

  // Lines join consecutive points of one stroke; pixel positions are the points themselves,
  // except at TRANSLATED, where each axis is shifted by its extent to land on the texture.
  void Draw(const GestureTemplate& gestureTemplate, Step step);
  // Every pixel white, uploaded with its mips.
  void Clear();

  // The drawing surface's pen rules, over this texture's own width.
  void ColourBetween(glm::vec2 start_point, glm::vec2 end_point, std::int32_t width, glm::vec4 color);
  void MarkPixelsToColour(glm::vec2 center_pixel, std::int32_t pen_thickness, glm::vec4 color_of_pen);
  void MarkPixelToChange(std::int32_t x, std::int32_t y, glm::vec4 color,
                         std::vector<engine::Color32>& textureColors) const;
  void ApplyMarkedPixelChanges(const std::shared_ptr<engine::Texture>& texture,
                               const std::vector<engine::Color32>& colors) const;

  static void reflect(engine::Fields<DisplayTemplate>& f);

 private:
  engine::Texture& Picture() const;

  DollarPRecognizer _dollarPRecognizer;
};
