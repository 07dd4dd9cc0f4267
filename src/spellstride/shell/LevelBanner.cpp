// Writing the caption, then fading it in, holding it and fading it out.
#include "spellstride/shell/LevelBanner.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "spellstride/shell/LevelContainer.h"
#include "spellstride/shell/UserPreferences.h"

// The saved level counts from 0 and the caption from 1. The sum is widened to 64 bits so that even
// the largest saved level does not overflow.
std::string LevelBanner::Caption(std::int32_t savedLevel, std::size_t levelCount) {
  return "Level " + std::to_string(std::int64_t{savedLevel} + 1) + " of " + std::to_string(levelCount);
}

void LevelBanner::onStart() {
  engine::CanvasGroup* group = Group.get();
  // Hidden before the checks below, so a banner without a label or catalogue stays invisible
  // instead of showing its authored text.
  if (group) group->setAlpha(0.0f);
  engine::Text* label = Label.get();
  if (!label || !group || !LevelContainer) return;
  label->text = Caption(UserPreferences::required().playerData.level, LevelContainer->LevelSceneList.size());
  startRoutine(show());
}

engine::Routine LevelBanner::show() {
  auto& tweens = world().service<engine::TweenService>();
  if (engine::CanvasGroup* group = Group.get()) tweens.fade(*group, 1.0f, FadeSeconds);
  co_await engine::WaitSeconds{FadeSeconds + ShowSeconds};
  if (engine::CanvasGroup* group = Group.get()) tweens.fade(*group, 0.0f, FadeSeconds);
}

void LevelBanner::reflect(engine::Fields<LevelBanner>& f) {
  f.field("LevelContainer", &LevelBanner::LevelContainer, engine::Required)
      .field("Label", &LevelBanner::Label, engine::Required)
      .field("Group", &LevelBanner::Group, engine::Required)
      .field("ShowSeconds", &LevelBanner::ShowSeconds)
      .field("FadeSeconds", &LevelBanner::FadeSeconds);
}
