// The first screen of a launch: the game's name from the boot on, then "Tap to play" and the
// stars won so far over the first level, which waits paused behind it until a tap opens play.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Text;
}
class LevelContainer;

class FrontDoor : public engine::Component {
 public:
  engine::Ref<engine::Object> Prompt;  // "Tap to play", the stars and the tap area over the whole screen
  engine::Ref<engine::Object> StarsRow;  // a star and the count, shown once a star is earned
  engine::Ref<engine::Text> StarsText;
  std::shared_ptr<::LevelContainer> LevelContainer;  // three stars to earn per level

  // "7 / 15" for 7 of five levels' stars; nothing before the first star is earned.
  static std::string StarsCaption(int total, std::size_t levelCount);

  // Play starts: the door goes, and with it its hold on game time. Bound to the tap area.
  void Open();
  bool waitingForTap() const { return holding_; }

  void onAwake() override;
  void onStart() override;
  void onUpdate() override;
  void onLateUpdate() override;
  void onDestroy() override;

  static void reflect(engine::Fields<FrontDoor>& f);

 private:
  void ShowOverLevel();
  int bootScene_ = -1;
  bool holding_ = false;
};
