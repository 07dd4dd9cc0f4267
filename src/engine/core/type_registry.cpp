// The process-wide type registry.
#include "engine/core/type_registry.h"

namespace engine {

// Holds the process's one registry, built on first use, and looks types up by name. The pointers
// it returns lead into its maps and stay valid as more types are registered; null means an unknown
// name.
TypeRegistry& types() {
  static TypeRegistry registry;
  return registry;
}

const TypeRegistry::ComponentType* TypeRegistry::findComponent(const std::string& name) const {
  auto it = components_.find(name);
  return it == components_.end() ? nullptr : &it->second;
}

const TypeRegistry::AssetType* TypeRegistry::findAsset(const std::string& name) const {
  auto it = assets_.find(name);
  return it == assets_.end() ? nullptr : &it->second;
}

std::vector<const TypeRegistry::AssetType*> TypeRegistry::assetsReadingText() const {
  std::vector<const AssetType*> out;
  // The map is sorted, so the types come out in name order.
  for (const auto& [name, type] : assets_)
    if (type.readText) out.push_back(&type);
  return out;
}

}  // namespace engine
