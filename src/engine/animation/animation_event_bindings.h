// A controller's clip events bound to the components of one animator's object, so an event
// becomes direct calls and a name no component answers to is reported once, up front.
#pragma once

#include "engine/core/reflect.h"

#include <memory>
#include <vector>

namespace engine {

class AnimatorController;
class Component;
class Object;

class AnimationEventBindings {
 public:
  // Event arguments that name objects are looked up below `object`, by name or by a path
  // such as "Hand/Sparks"; "." is the object itself.
  void bind(Object& object, const AnimatorController& controller);
  void fire(std::size_t state, std::size_t event) const;
  bool bound() const { return bound_; }
  void clear();

 private:
  struct Call {
    std::weak_ptr<Component> target;
    BoundOp op;
  };
  void bindEvent(Object& object, const Json& arg, const std::string& op, LoadContext& ctx, std::vector<Call>& out);

  std::vector<std::vector<std::vector<Call>>> calls_;  // by state, then event
  bool bound_ = false;
};

}  // namespace engine
