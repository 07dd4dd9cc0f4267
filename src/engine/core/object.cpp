// Scene objects: activation, attachment of components, hierarchy walks.
#include "engine/core/object.h"

#include "engine/core/world.h"

namespace engine {

// Keeps an object's own active flag apart from its state in the hierarchy, which is worked out by
// walking up the transforms on each call. Changes to the flag or the component list are reported
// to the world after they are made. Walks go down through the transform's children and prune at
// destroyed or, unless asked for, inactive objects.
Object::Object(World& world, std::string objectName) : name(std::move(objectName)), world_(world), transform_(*this) {}

Object::~Object() = default;

bool Object::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->object().active_) return false;
  return !destroyed_;
}

void Object::setActive(bool active) {
  if (active == active_ || destroyed_) return;
  // Must be read before the flag flips: under an inactive parent it is false both before and
  // after.
  const bool was = activeInHierarchy();
  active_ = active;
  world_.structureChanged();
  world_.activationChanged(*this, was);
}

void Object::attach(std::shared_ptr<Component> component, const TypeInfo& type, std::uint8_t frameHooks) {
  component->owner_ = this;
  component->type_ = &type;
  component->kind_ = &ComponentKind::of(*component);
  component->frameHooks_ = frameHooks;
  components_.push_back(component);
  world_.componentAttached(*component);
}

bool Object::visit(bool includeInactive, const std::function<bool(Object&)>& f) {
  if (destroyed_ || (!includeInactive && !activeInHierarchy())) return true;
  return visitFrom(includeInactive, f);
}

// A false from f passes up through each level and ends the whole walk, while a skipped child only
// loses its own subtree.
bool Object::visitFrom(bool includeInactive, const std::function<bool(Object&)>& f) {
  if (!f(*this)) return false;
  for (Transform* child : transform_.children()) {
    Object& c = child->object();
    if (c.destroyed_ || (!includeInactive && !c.active_)) continue;
    if (!c.visitFrom(includeInactive, f)) return false;
  }
  return true;
}

Object* Object::findChild(std::string_view childName) const {
  for (Transform* child : transform_.children())
    if (child->object().alive() && child->object().name == childName) return &child->object();
  return nullptr;
}

}  // namespace engine
