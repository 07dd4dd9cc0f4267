// A readiness timer: ready once more than `delay` seconds of game time passed since its last step.
#pragma once

#include "engine/core/component.h"

namespace OstrelExtensions {

class Timer : public engine::Component {
 public:
  explicit Timer(float initialDelay = 0.0f) : delay(initialDelay) {}

  float time = 0.0f;
  float delay = 0.0f;

  bool IsReady() const;
  void onUpdate() override;

  static void reflect(engine::Fields<Timer>& f);
};

}  // namespace OstrelExtensions
