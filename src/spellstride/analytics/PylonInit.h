// Sets the publisher kit up once, when its scene object is created.
#pragma once

#include "platform/component.h"

class PylonInit : public engine::Component {
 public:
  void onAwake() override;
};
