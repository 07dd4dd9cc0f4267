// The door lives on a persistent object made in the boot scene, so it is there once per launch
// and never after a retry or between levels: it goes for good when play starts.
#include "spellstride/shell/FrontDoor.h"

#include "engine/core/object.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/storage/data_dir.h"
#include "engine/ui/text.h"
#include "spellstride/core/GamePause.h"
#include "spellstride/shell/BestResults.h"
#include "spellstride/shell/LevelContainer.h"
#include "spellstride/shell/LevelManager.h"

namespace {

// The win panel warns about a damaged record when it next writes one; the door only reads.
int starsKept() {
  try {
    return totalStars(loadBestResults(bestResultsPath(engine::dataDirectory())));
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

std::string FrontDoor::StarsCaption(int total, std::size_t levelCount) {
  if (total <= 0) return "";
  return std::to_string(total) + " / " + std::to_string(3 * levelCount);
}

void FrontDoor::onAwake() { world().makePersistent(object()); }

void FrontDoor::onStart() {
  bootScene_ = world().activeSceneId();
  if (engine::Object* prompt = Prompt.get()) prompt->setActive(false);
}

// The scene the boot loads is the first level the player enters; anything else is no level to
// open, and a boot scene loaded again brings its own door.
void FrontDoor::onUpdate() {
  if (holding_ || world().activeSceneId() == bootScene_) return;
  if (world().findFirst<LevelManager>())
    ShowOverLevel();
  else
    world().destroy(object());
}

void FrontDoor::ShowOverLevel() {
  GamePause::Hold(world(), PauseReason::FrontDoor);
  holding_ = true;
  const std::string stars = StarsCaption(starsKept(), LevelContainer ? LevelContainer->LevelSceneList.size() : 0);
  if (engine::Text* count = StarsText.get()) count->text = stars;
  if (engine::Object* row = StarsRow.get()) row->setActive(!stars.empty());
  if (engine::Object* prompt = Prompt.get()) prompt->setActive(true);
}

// Keys open the door after the frame's steps, so no watcher of this frame's input sees play
// running with Space down (the drawing surface would end a drawing on it).
void FrontDoor::onLateUpdate() {
  const engine::InputState& input = world().input();
  if (holding_ && (input.keyDown(engine::Key::Enter) || input.keyDown(engine::Key::Space))) Open();
}

void FrontDoor::Open() {
  if (!holding_) return;
  holding_ = false;
  GamePause::Release(world(), PauseReason::FrontDoor);
  world().destroy(object());
}

void FrontDoor::onDestroy() { GamePause::Release(world(), PauseReason::FrontDoor); }

void FrontDoor::reflect(engine::Fields<FrontDoor>& f) {
  f.field("Prompt", &FrontDoor::Prompt, engine::Required)
      .field("StarsRow", &FrontDoor::StarsRow)
      .field("StarsText", &FrontDoor::StarsText, engine::Required)
      .field("LevelContainer", &FrontDoor::LevelContainer, engine::Required);
  f.op("Open", &FrontDoor::Open);
}
