// A slot of the spell row: grow to show, shrink and leave the layout to hide.
#include "spellstride/combat/UISpell_Image.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"

void UISpell_Image::onAwake() {
  // Stays empty when the object has no Image; showing then still scales the slot but sets no
  // sprite.
  if (auto* found = getComponent<engine::Image>()) image = found->ref<engine::Image>();
}

// A slot without a LayoutElement never counts as free.
bool UISpell_Image::IsFree() const {
  const auto* layout = getComponent<engine::LayoutElement>();
  return layout && layout->ignoreLayout();
}

void UISpell_Image::setIgnoredByLayout(bool ignored) {
  if (auto* layout = getComponent<engine::LayoutElement>()) layout->setIgnoreLayout(ignored);
}

void UISpell_Image::SetupSpriteAndShow(const std::shared_ptr<engine::Sprite>& sprite) {
  // Rejoins the layout before growing, so IsFree turns false at once and a second spell shown in
  // the same pass finds another slot.
  setIgnoredByLayout(false);
  if (auto* i = image.get()) i->sprite = sprite;
  world().service<engine::TweenService>().scale(transform(), BaseScale, AnimationShowHideDuration);
}

void UISpell_Image::Hide() {
  world()
      .service<engine::TweenService>()
      .scale(transform(), glm::vec3(0.0f), AnimationShowHideDuration)
      .onComplete([self = ref<UISpell_Image>()] {
        // Runs only once the shrink has ended, so the slot stays taken until then; the captured
        // Ref is checked because the slot may be gone by that time.
        if (auto* slot = self.get()) slot->setIgnoredByLayout(true);
      });
}

void UISpell_Image::reflect(engine::Fields<UISpell_Image>& f) {
  f.field("BaseScale", &UISpell_Image::BaseScale)
      .field("AnimationShowHideDuration", &UISpell_Image::AnimationShowHideDuration);
}
