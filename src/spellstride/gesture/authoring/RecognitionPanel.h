// The pair of buttons that chooses the authoring scene's recogniser: 0 is $1, 1 is $P.
#pragma once

#include "engine/core/component.h"

#include <cstdint>
#include <functional>

namespace engine {
class Button;
}

class RecognitionPanel : public engine::Component {
 public:
  engine::Ref<engine::Button> _dollar1;
  engine::Ref<engine::Button> _dollarP;

  // Highlights $1, then each click highlights its button and passes its number on.
  void Initialize(std::function<void(std::int32_t)> onAlgorithmChoose);
  void SetupButtons(std::int32_t choose);
  void SetVisibility(bool visible);

  static void reflect(engine::Fields<RecognitionPanel>& f);
};
