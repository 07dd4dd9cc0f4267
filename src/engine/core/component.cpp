// Component helpers that need the world.
#include "engine/core/component.h"

#include "engine/core/world.h"

namespace engine {

// An ending kept outside this component outlives it and must not reach back.
Component::~Component() {
  for (Ending* ending : endings_) ending->owner_ = nullptr;
}

Transform& Component::transform() const { return owner_->transform(); }

World& Component::world() const { return owner_->world(); }

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_ || destroyed_) return;
  enabled_ = enabled;
  owner_->world().structureChanged();
  owner_->world().enabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return !destroyed_ && enabled_ && owner_->activeInHierarchy(); }

void Component::startRoutine(Routine routine) { world().startRoutine(*this, std::move(routine)); }

void Component::stopAllRoutines() { world().stopRoutines(*this); }

}  // namespace engine
