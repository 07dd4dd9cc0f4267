// What a component keeps to undo what it began (an Ending), ended by the engine right
// after the component's own onDisable or onDestroy hook, so no component writes that half.
#pragma once

namespace engine {

class Component;

enum class Until { Disable, Destroy };

class Ending {
 public:
  Ending(const Ending&) = delete;
  Ending& operator=(const Ending&) = delete;

 protected:
  // Tied to nothing: it ends only when it is itself destroyed.
  Ending() = default;
  // Tied to owner: ended after owner's onDisable (Disable; enable may begin it again) or
  // after its onDestroy (Destroy).
  Ending(Component& owner, Until until);
  virtual ~Ending();

 private:
  friend class Component;
  friend class World;
  virtual void end() = 0;

  Component* owner_ = nullptr;
  Until until_ = Until::Destroy;
};

}  // namespace engine
