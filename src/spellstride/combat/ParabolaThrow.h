// Moves its object along a parabolic arc over a duration; the ends may follow moving objects.
#pragma once

#include "engine/core/component.h"

#include <glm/vec3.hpp>

#include <functional>

class ParabolaThrow : public engine::Component {
 public:
  void Throw(glm::vec3 start, glm::vec3 target, float height, float duration);
  // The end follows targetTransform's world position; `target` is ignored.
  void Throw(glm::vec3 start, glm::vec3 target, float height, float duration, engine::Object& targetTransform);
  // Both ends follow their objects; `start` and `target` are ignored.
  void Throw(glm::vec3 start, glm::vec3 target, float height, float duration, engine::Object& targetTransform,
             engine::Object& sourceTransform);
  // Start and end in the parent's space; the local position is written.
  void ThrowLocal(glm::vec3 start, glm::vec3 target, float height, float duration);

  static void reflect(engine::Fields<ParabolaThrow>& f);

 private:
  using Point = std::function<glm::vec3()>;
  void fly(Point start, Point end, float height, float duration, bool local);
};
