// "Level 2 of 5" over the HUD for a moment as play starts, so the player knows where the run
// stands (the first level comes round again after the last).
#pragma once

#include "engine/core/component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine
class LevelContainer;

class LevelBanner : public engine::Component {
 public:
  std::shared_ptr<::LevelContainer> LevelContainer;  // the catalogue the level flow numbers
  engine::Ref<engine::Text> Label;
  engine::Ref<engine::CanvasGroup> Group;  // faded in and out around the label
  float ShowSeconds = 2.0f;
  float FadeSeconds = 0.3f;

  // Saved level 1 of a five-level catalogue reads "Level 2 of 5".
  static std::string Caption(std::int32_t savedLevel, std::size_t levelCount);
  // How opaque the banner is after `seconds` of play: faded in, held, faded out.
  float AlphaAfter(float seconds) const;

  void onStart() override;
  void onUpdate() override;

  static void reflect(engine::Fields<LevelBanner>& f);

 private:
  float playedSeconds_ = 0.0f;
};
