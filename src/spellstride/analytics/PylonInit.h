// Sets the publisher kit up once, when its scene object is created.
#pragma once

#include "engine/core/component.h"

class PylonInit : public engine::Component {
 public:
  void onAwake() override;
};
