// An engine service with a part in the frame loop (physics, animation, tweens, rendering...).
#pragma once

namespace engine {

class World;
class Object;

class Service {
 public:
  virtual ~Service() = default;
  virtual void fixedStep(World&) {}
  virtual void animate(World&) {}
  virtual void lateStep(World&) {}
  virtual void tweens(World&) {}
  virtual void render(World&) {}
  // An object is being destroyed: drop what refers to it (after its hooks ran).
  virtual void objectDestroyed(World&, Object&) {}
};

}  // namespace engine
