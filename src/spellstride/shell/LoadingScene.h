// A boot component that opens the saved level through the LevelContainer catalogue,
// looked up by Index, at the end of its first frame.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "spellstride/shell/LevelContainer.h"

class LoadingScene : public engine::Component {
 public:
  std::shared_ptr<::LevelContainer> LevelContainer;

  void onStart() override;

  static void reflect(engine::Fields<LoadingScene>& f);

 private:
  engine::Routine LoadSequence();
};
