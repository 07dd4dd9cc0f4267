// The tween service: creates tweens of numbers, scales, positions and alphas, and advances
// them in the frame loop's tween stage by the scaled game clock (or, set so, by the host's time).
//
//   auto& tweens = world().service<engine::TweenService>();
//   tweens.scale(model, baseScale, 1.0f).onComplete([this] { ... });
//
// Tweens of a transform or of an alpha target are owned by that object or component: when it
// is destroyed, the tween ends silently. Value tweens get an owner with setOwner. A tween made
// during a frame first moves in that frame's tween stage; one made by a completion action, in
// the next frame's. Without setEase the ease is OutQuad (kDefaultEase).
#pragma once

#include "engine/core/service.h"
#include "engine/tween/tween_handle.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AlphaTarget;
class ColorTarget;
class Transform;

class TweenService : public Service {
 public:
  TweenHandle to(std::function<float()> get, std::function<void(float)> set, float end, float duration);
  TweenHandle to(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end, float duration);
  TweenHandle scale(Transform& target, glm::vec3 end, float duration);
  TweenHandle move(Transform& target, glm::vec3 end, float duration);  // world position
  TweenHandle localMove(Transform& target, glm::vec3 end, float duration);
  // The target must be a component (images, canvas groups); anything else is refused with an error.
  TweenHandle fade(AlphaTarget& target, float end, float duration);
  // The same rule for colours (images, texts).
  TweenHandle color(ColorTarget& target, glm::vec4 end, float duration);
  // Swings the local position about where it rests, `vibrato` times, dying out towards the end;
  // each swing reaches `strength` at most. It ends exactly at rest.
  TweenHandle shake(Transform& target, glm::vec3 strength, float duration, int vibrato);

  void tweens(World& world) override;
  // Tweens still to reach their end: not completed, stopped or orphaned.
  std::size_t runningCount() const;

 private:
  TweenHandle add(std::unique_ptr<TweenTrack> track, float duration);
  static void runCompletions(Tween& tween);

  std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace engine
