// Placing the overlay over the canvas, then showing it at once and fading it out.
#include "spellstride/combat/FailedCastFlash.h"

#include "engine/core/object.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/gesture/CanvasScreenArea.h"
#include "spellstride/gesture/Drawable.h"

void FailedCastFlash::onStart() {
  if (engine::Image* overlay = Overlay.get()) overlay->color.a = 0.0f;
  subscriptions_.subscribe<&FailedCastFlash::OnFailSpellCasted>(GameAction::FailSpellCasted, this);
}

void FailedCastFlash::OnFailSpellCasted() {
  engine::Image* overlay = Overlay.get();
  if (!overlay) return;
  CoverCanvas(*overlay);
  overlay->color.a = FlashAlpha;
  world().service<engine::TweenService>().fade(*overlay, 0.0f, FadeSeconds);
}

// Anchors are fractions of the parent, which spans the screen: the rect then follows the
// canvas whatever the screen's shape or the canvas's scale.
void FailedCastFlash::CoverCanvas(engine::Image& overlay) const {
  engine::UIRect* rect = overlay.rect();
  const Inkpad::Drawable* surface = Surface.get();
  const std::optional<CanvasScreenArea> area = surface ? CanvasScreenArea::of(*surface) : std::nullopt;
  if (!rect || !area) return;
  const engine::Screen& screen = world().screen();
  const glm::vec2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
  rect->setAnchorMin(area->rect().min() / size);
  rect->setAnchorMax(area->rect().max() / size);
  rect->setSizeDelta(glm::vec2(0.0f));
  rect->setAnchoredPosition(glm::vec2(0.0f));
}

void FailedCastFlash::reflect(engine::Fields<FailedCastFlash>& f) {
  f.field("Surface", &FailedCastFlash::Surface, engine::Required)
      .field("Overlay", &FailedCastFlash::Overlay, engine::Required)
      .field("FlashAlpha", &FailedCastFlash::FlashAlpha)
      .field("FadeSeconds", &FailedCastFlash::FadeSeconds);
}
