// A scene object: name, layer, active flag, one transform and an ordered list of components.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class World;
template <class T>
constexpr std::uint8_t frameHooksOf();  // component.h

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object(World& world, std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  std::string name;
  int layer = 0;  // 0..31

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return world_; }
  Ref<Object> ref() { return Ref<Object>(shared_from_this()); }

  bool alive() const { return !destroyed_; }
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool active);
  bool persistent() const { return sceneId_ < 0; }
  int sceneId() const { return sceneId_; }
  // Text form used in log lines: name and kind.
  std::string describe() const { return name + " (Object)"; }

  template <class T, class... A>
  T& addComponent(A&&... args) {
    auto c = std::make_shared<T>(std::forward<A>(args)...);
    T& added = *c;
    attach(std::move(c), typeInfoOf<T>(), frameHooksOf<T>());
    return added;
  }
  // frameHooks: those the component's exact type overrides (frameHooksOf).
  void attach(std::shared_ptr<Component> component, const TypeInfo& type, std::uint8_t frameHooks);

  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = live<T>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = live<T>(c)) out.push_back(t);
    return out;
  }
  // Depth first, parent before children, siblings in order; inactive objects are
  // skipped unless asked for.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) {
    T* found = nullptr;
    visit(includeInactive, [&](Object& o) {
      found = o.getComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    visit(includeInactive, [&](Object& o) {
      for (const auto& c : o.components_)
        if (auto* t = live<T>(c)) out.push_back(t);
      return true;
    });
    return out;
  }
  // This object first, then each ancestor.
  template <class T>
  T* getComponentInParent() {
    for (Transform* t = &transform_; t; t = t->parent())
      if (auto* found = t->object().getComponent<T>()) return found;
    return nullptr;
  }

  Object* parent() const { return transform_.parent() ? &transform_.parent()->object() : nullptr; }
  Object* findChild(std::string_view childName) const;

 private:
  friend class World;
  template <class T>
  static T* live(const std::shared_ptr<Component>& c);
  // Calls f on this object and its descendants until f returns false.
  bool visit(bool includeInactive, const std::function<bool(Object&)>& f);
  // The same below an object already known to be alive and, unless includeInactive, active in
  // the hierarchy: each child then needs only its own flags checked, not its ancestors'.
  bool visitFrom(bool includeInactive, const std::function<bool(Object&)>& f);

  World& world_;
  Transform transform_;
  std::vector<std::shared_ptr<Component>> components_;
  bool active_ = true;
  bool destroyed_ = false;
  int sceneId_ = 0;
};

}  // namespace engine

#include "engine/core/component.h"

namespace engine {
template <class T>
T* Object::live(const std::shared_ptr<Component>& c) {
  return c->alive() ? c->as<T>() : nullptr;
}
}  // namespace engine
