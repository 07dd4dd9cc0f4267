// Throws along an arc by tweening the arc's parameter from 0 to 1.
#include "spellstride/combat/ParabolaThrow.h"

#include "engine/core/object.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/tween/tween_service.h"
#include "spellstride/combat/Parabola.h"

#include <memory>

namespace {

// Reads where an object is now; once it is gone the arc keeps aiming at where it was last.
std::function<glm::vec3()> follow(engine::Object& target) {
  // The position is read once here so the arc has an aim even if the object goes before the first
  // tween step. It sits behind a shared pointer because std::function copies its callable, and all
  // copies must share the one remembered point.
  auto last = std::make_shared<glm::vec3>(target.transform().position());
  return [ref = target.ref(), last] {
    if (engine::Object* o = ref.get()) *last = o->transform().position();
    return *last;
  };
}

std::function<glm::vec3()> fixed(glm::vec3 point) {
  return [point] { return point; };
}

}  // namespace

void ParabolaThrow::Throw(glm::vec3 start, glm::vec3 target, float height, float duration) {
  fly(fixed(start), fixed(target), height, duration, false);
}

void ParabolaThrow::Throw(glm::vec3 start, glm::vec3, float height, float duration, engine::Object& targetTransform) {
  fly(fixed(start), follow(targetTransform), height, duration, false);
}

void ParabolaThrow::Throw(glm::vec3, glm::vec3, float height, float duration, engine::Object& targetTransform,
                          engine::Object& sourceTransform) {
  fly(follow(sourceTransform), follow(targetTransform), height, duration, false);
}

void ParabolaThrow::ThrowLocal(glm::vec3 start, glm::vec3 target, float height, float duration) {
  fly(fixed(start), fixed(target), height, duration, true);
}

// Both ends are asked for again on each tween step, so a followed object bends the arc while it is
// in flight, and a fixed one gives the same point each time.
void ParabolaThrow::fly(Point start, Point end, float height, float duration, bool local) {
  // The tween reads and writes this value after the call has returned, so it lives on the heap,
  // owned by both lambdas.
  auto progress = std::make_shared<float>(0.0f);
  auto& tweens = world().service<engine::TweenService>();
  tweens
      .to([progress] { return *progress; },
          [this, progress, start, end, height, local](float v) {
            *progress = v;
            // With linear easing v is the share of the duration gone by: 0.5 s into a 2 s throw it
            // is 0.25.
            const glm::vec3 point = Parabola::ParabolaThrow(start(), end(), height, v);
            if (local)
              transform().setLocalPosition(point);
            else
              transform().setPosition(point);
          },
          1.0f, duration)
      .setEase(engine::Ease::Linear)
      .setOwner(*this);
}

void ParabolaThrow::reflect(engine::Fields<ParabolaThrow>&) {}
