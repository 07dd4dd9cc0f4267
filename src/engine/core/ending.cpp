// Registration of a component's parts with the component that ends them.
#include "engine/core/ending.h"

#include "engine/core/component.h"

#include <algorithm>

namespace engine {

Ending::Ending(Component& owner, Until until) : owner_(&owner), until_(until) { owner.endings_.push_back(this); }

Ending::~Ending() {
  if (owner_) std::erase(owner_->endings_, this);
}

}  // namespace engine
