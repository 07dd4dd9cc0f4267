// A failed cast flashes a translucent overlay over the drawing canvas, so a player whose glyph
// was read as the wrong spell sees at once that it did not work. The overlay is a UI image of
// the HUD over the canvas's screen area, not paint on the canvas itself.
#pragma once

#include "engine/core/component.h"
#include "spellstride/core/Subscriptions.h"

namespace engine {
class Image;
}
namespace Inkpad {
class Drawable;
}

class FailedCastFlash : public engine::Component {
 public:
  engine::Ref<Inkpad::Drawable> Surface;  // whose canvas the overlay covers
  engine::Ref<engine::Image> Overlay;     // a child of a full-screen UI rect, catching no pointer
  float FlashAlpha = 0.35f;
  float FadeSeconds = 0.4f;

  // Handler of GameAction.FailSpellCasted.
  void OnFailSpellCasted();

  void onStart() override;

  static void reflect(engine::Fields<FailedCastFlash>& f);

 private:
  void CoverCanvas(engine::Image& overlay) const;
  Subscriptions subscriptions_{*this, engine::Until::Destroy};
};
