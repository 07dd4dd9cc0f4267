// One slot of the spell-sequence row: shows a spell icon by growing it, hides by shrinking and
// then leaving the row's layout so the row closes up.
#pragma once

#include "engine/core/component.h"

#include <glm/vec3.hpp>

#include <memory>

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class UISpell_Image : public engine::Component {
 public:
  glm::vec3 BaseScale{1.0f};
  float AnimationShowHideDuration = 0.3f;

  void SetupSpriteAndShow(const std::shared_ptr<engine::Sprite>& sprite);
  void Hide();
  // Whether the slot is out of the layout, so free to take the next spell.
  bool IsFree() const;

  void onAwake() override;

  static void reflect(engine::Fields<UISpell_Image>& f);

 private:
  void setIgnoredByLayout(bool ignored);

  engine::Ref<engine::Image> image;
};
