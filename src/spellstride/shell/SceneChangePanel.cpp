// The two fades and the scene swap between them.
#include "spellstride/shell/SceneChangePanel.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/tween/tween_service.h"
#include "spellstride/core/Logger.h"
#include "spellstride/shell/SceneController.h"

namespace {

constexpr float kFadeInSeconds = 0.5f;
constexpr float kFadeOutSeconds = 1.0f;

}  // namespace

void SceneChangePanel::onAwake() {
  // The panel that woke last takes the place of any earlier one.
  instance = ref<SceneChangePanel>();
  world().makePersistent(object());
}

void SceneChangePanel::MakeTransition(const std::string& scene) {
  engine::Image* target = image.get();
  if (!target) {
    Logger::LogError(*this, "SceneChangePanel has no image to fade; loading " + scene + " at once");
    SceneController::required().LoadScene(scene);
    return;
  }
  auto& tweens = world().service<engine::TweenService>();
  tweens.fade(*target, 1.0f, kFadeInSeconds).onComplete([&tweens, fading = image, scene] {
    // On the host's time: behind the front door the level comes out of the black while the world waits.
    if (engine::Image* live = fading.get()) tweens.fade(*live, 0.0f, kFadeOutSeconds).setUnscaled();
    SceneController::required().LoadScene(scene);
  });
}

void SceneChangePanel::reflect(engine::Fields<SceneChangePanel>& f) {
  f.field("image", &SceneChangePanel::image, engine::Required);
  f.op("MakeTransition", &SceneChangePanel::MakeTransition);
}
