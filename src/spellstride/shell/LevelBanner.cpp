// Writing the caption, then fading it in, holding it and fading it out over seconds of play.
#include "spellstride/shell/LevelBanner.h"

#include <algorithm>

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "spellstride/core/GamePause.h"
#include "spellstride/shell/LevelContainer.h"
#include "spellstride/shell/UserPreferences.h"

// The saved level counts from 0 and the caption from 1. The sum is widened to 64 bits so that even
// the largest saved level does not overflow.
std::string LevelBanner::Caption(std::int32_t savedLevel, std::size_t levelCount) {
  return "Level " + std::to_string(std::int64_t{savedLevel} + 1) + " of " + std::to_string(levelCount);
}

// The tweens' own default ease, as the banner had when tweens faded it.
float LevelBanner::AlphaAfter(float seconds) const {
  const auto faded = [this](float t) {
    return FadeSeconds > 0.0f ? engine::evaluateEase(engine::Ease::OutQuad, std::clamp(t / FadeSeconds, 0.0f, 1.0f))
                              : 1.0f;
  };
  if (seconds < 0.0f || seconds >= 2.0f * FadeSeconds + ShowSeconds) return 0.0f;
  if (seconds < FadeSeconds) return faded(seconds);
  if (seconds <= FadeSeconds + ShowSeconds) return 1.0f;
  return 1.0f - faded(seconds - FadeSeconds - ShowSeconds);
}

void LevelBanner::onStart() {
  engine::CanvasGroup* group = Group.get();
  if (group) group->setAlpha(0.0f);
  engine::Text* label = Label.get();
  if (!label || !group || !LevelContainer) {
    setEnabled(false);
    return;
  }
  label->text = Caption(UserPreferences::required().playerData.level, LevelContainer->LevelSceneList.size());
}

void LevelBanner::onUpdate() {
  engine::CanvasGroup* group = Group.get();
  if (!group) return;
  // Only play counts: behind the front door or the pause panel the banner waits, hidden.
  if (GamePause::IsPaused(world())) {
    group->setAlpha(0.0f);
    return;
  }
  playedSeconds_ += world().clock().deltaTime;
  group->setAlpha(AlphaAfter(playedSeconds_));
  if (playedSeconds_ >= 2.0f * FadeSeconds + ShowSeconds) setEnabled(false);
}

void LevelBanner::reflect(engine::Fields<LevelBanner>& f) {
  f.field("LevelContainer", &LevelBanner::LevelContainer, engine::Required)
      .field("Label", &LevelBanner::Label, engine::Required)
      .field("Group", &LevelBanner::Group, engine::Required)
      .field("ShowSeconds", &LevelBanner::ShowSeconds)
      .field("FadeSeconds", &LevelBanner::FadeSeconds);
}
