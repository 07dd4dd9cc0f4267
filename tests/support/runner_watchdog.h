// A watchdog for whole runs: the runner must never stand still for long while no win or lose
// panel is up, since then nothing would ever end the run.
#pragma once

#include "engine/core/world.h"
#include "spellstride/player/PlayerController.h"
#include "spellstride/shell/LevelManager.h"

#include <glm/geometric.hpp>

#include <cstdio>
#include <string>
#include <vector>

namespace test_support {

class RunnerWatchdog {
 public:
  static constexpr double kStillSeconds = 3.0;  // longer than any pause a level makes on its own

  explicit RunnerWatchdog(engine::World& world) : world_(world) {}

  // Call after every frame.
  void afterFrame() {
    const double now = world_.clock().time;
    auto* runner = world_.findFirst<PlayerController>();
    if (!runner || panelShown() || world_.activeSceneId() != sceneId_) {
      sceneId_ = world_.activeSceneId();
      forget(now);
      return;
    }
    const glm::vec3 at = runner->transform().position();
    if (!watching_ || glm::distance(at, lastPlace_) > kMoved) {
      watching_ = true;
      lastPlace_ = at;
      stillSince_ = now;
      reported_ = false;
      return;
    }
    if (reported_ || now - stillSince_ < kStillSeconds) return;
    reported_ = true;
    stalls_.push_back(describe(at));
  }

  // One line for each time the runner stood still too long, saying where and when.
  const std::vector<std::string>& stalls() const { return stalls_; }

 private:
  static constexpr float kMoved = 1e-3f;

  bool panelShown() const {
    auto* level = world_.findFirst<LevelManager>();
    if (!level) return false;
    const auto shown = [](const engine::Ref<engine::Object>& panel) { return panel && panel->activeInHierarchy(); };
    return shown(level->LevelCompletedGO) || shown(level->LevelFailedGO);
  }
  void forget(double now) {
    watching_ = false;
    stillSince_ = now;
  }
  std::string describe(glm::vec3 at) const {
    char line[200];
    std::snprintf(
        line, sizeof line,
        "%s: the runner stood still at (%.2f, %.2f, %.2f) for %.0f s from %.1f s of game time, no panel shown",
        world_.activeSceneName().c_str(), at.x, at.y, at.z, kStillSeconds, stillSince_);
    return line;
  }

  engine::World& world_;
  int sceneId_ = -1;
  bool watching_ = false;
  bool reported_ = false;
  glm::vec3 lastPlace_{0.0f};
  double stillSince_ = 0.0;
  std::vector<std::string> stalls_;
};

}  // namespace test_support
