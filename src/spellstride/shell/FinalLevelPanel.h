// The win panel of the last level says that every level is done and offers to play again;
// its button still calls StartNextLevel, which starts over at the first level.
#pragma once

#include "engine/core/component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Text;
}
class LevelContainer;

class FinalLevelPanel : public engine::Component {
 public:
  std::shared_ptr<::LevelContainer> LevelContainer;  // the catalogue the level flow numbers
  engine::Ref<engine::Text> Title;
  engine::Ref<engine::Text> ButtonLabel;
  std::string FinalTitle = "Every level done!";
  std::string FinalButtonLabel = "Play again";

  // Whether StartNextLevel after this level would wrap to the first.
  static bool IsLastLevel(const ::LevelContainer& catalogue, std::int32_t savedLevel);

  // The panel is shown by activating its object.
  void onEnable() override;

  static void reflect(engine::Fields<FinalLevelPanel>& f);
};
