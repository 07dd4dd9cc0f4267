// The pause panel's reduced-motion switch: with it on, no camera shake and no full-screen
// flash. Kept in settings.json as "reducedMotion" and read as each level starts.
#pragma once

#include "engine/core/component.h"

namespace engine {
class Text;
}

class MotionControls : public engine::Component {
 public:
  engine::Ref<engine::Text> Label;  // "Reduced motion: off" or "Reduced motion: on"

  void ToggleReducedMotion();

  void onStart() override;

  static void reflect(engine::Fields<MotionControls>& f);

 private:
  void ShowLabel();
};
