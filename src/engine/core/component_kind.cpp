// The records of exact component types, one per type for the whole process.
#include "engine/core/component_kind.h"

#include "engine/core/component.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

int nextLookupType() {
  static int next = 0;
  return next++;
}

ComponentKind& ComponentKind::of(const Component& c) {
  // Never freed, so a world that outlives static destruction can still ask.
  static auto* kinds = new std::unordered_map<std::type_index, std::unique_ptr<ComponentKind>>;
  auto& kind = (*kinds)[typeid(c)];
  if (!kind) kind = std::make_unique<ComponentKind>();
  return *kind;
}

}  // namespace engine
