// Registration of a component's endings with the component that runs them.
#include "engine/core/ending.h"

#include "engine/core/component.h"

#include <algorithm>

namespace engine {

Ending::Ending(Component& owner, Until until) : owner_(&owner), until_(until) { owner.endings_.push_back(this); }

Ending::~Ending() {
  if (owner_) std::erase(owner_->endings_, this);
}

}  // namespace engine
