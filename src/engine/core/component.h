// The base of every component: the lifecycle hooks the frame loop calls, in the order
// the engine guarantees, plus the timed sequences it owns.
#pragma once

#include "engine/core/component_kind.h"
#include "engine/core/ending.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;
class Transform;
class World;
class Collider;

// The per-frame hooks. A set of them is a mask of frameHookBit.
enum class FrameHook : std::uint8_t { FixedUpdate, Update, LateUpdate };
constexpr int kFrameHooks = 3;
constexpr std::uint8_t frameHookBit(FrameHook hook) { return static_cast<std::uint8_t>(1u << static_cast<int>(hook)); }
constexpr std::uint8_t kAllFrameHooks = (1u << kFrameHooks) - 1;

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  Object& object() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  const TypeInfo& type() const { return *type_; }
  const std::string& typeName() const { return type_->name; }
  template <class T = Component>
  Ref<T> ref() {
    return Ref<T>(std::static_pointer_cast<T>(shared_from_this()));
  }

  bool alive() const { return !destroyed_; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* getComponent() const;
  // This component as a T, or null when it is none; without a dynamic_cast once its exact
  // type has been asked about T.
  template <class T>
  T* as() {
    return kind_->is<T>(*this) ? componentAs<T>(this) : nullptr;
  }

  // Starts a sequence owned by this component; it stops when the object is
  // destroyed or deactivated.
  void startRoutine(Routine routine);
  void stopAllRoutines();

  // Lifecycle hooks. The engine calls them; a hook that throws is logged and the
  // frame goes on.
  virtual void onAwake() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onUpdate() {}
  virtual void onFixedUpdate() {}
  virtual void onLateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onAnimatorIK(int /*layer*/) {}
  virtual void onAppPause(bool /*paused*/) {}
  virtual void onAppQuit() {}

 private:
  friend class Object;
  friend class World;
  friend class Ending;

  Object* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  ComponentKind* kind_ = nullptr;
  std::uint8_t frameHooks_ = kAllFrameHooks;  // which frame hooks the exact type overrides
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // onEnable ran and onDisable has not yet
  bool started_ = false;
  bool destroyed_ = false;
  std::vector<Ending*> endings_;  // parts the engine ends after onDisable or onDestroy
};

}  // namespace engine

#include "engine/core/object.h"

namespace engine {
template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}

// The frame hooks T overrides: &T::onUpdate names Component's own hook unless T, or a base
// between the two, declares one. The frame loop passes over a component's other hooks, as
// they would do nothing, and most components have no per-frame work at all.
template <class T>
constexpr std::uint8_t frameHooksOf() {
  using Hook = void (Component::*)();
  return (std::is_same_v<decltype(&T::onFixedUpdate), Hook> ? 0 : frameHookBit(FrameHook::FixedUpdate)) |
         (std::is_same_v<decltype(&T::onUpdate), Hook> ? 0 : frameHookBit(FrameHook::Update)) |
         (std::is_same_v<decltype(&T::onLateUpdate), Hook> ? 0 : frameHookBit(FrameHook::LateUpdate));
}
}  // namespace engine
