// Keeps its object, and every component on it, across scene changes.
#pragma once

#include "engine/core/component.h"

class GameController : public engine::Component {
 public:
  void onAwake() override;
};
