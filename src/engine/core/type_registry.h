// The names by which scene and asset files refer to component and asset types.
// The game registers each of its types once, at start-up, with one line per type.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Asset;

class TypeRegistry {
 public:
  struct ComponentType {
    const TypeInfo* info = nullptr;
    std::function<std::shared_ptr<Component>()> create;
    std::uint8_t frameHooks = 0;  // frameHooksOf the type
  };
  struct AssetType {
    const TypeInfo* info = nullptr;
    std::function<std::shared_ptr<Asset>()> create;
  };

  template <class T>
  void component(std::string name) {
    TypeInfo& info = typeInfoOf<T>();
    info.name = name;
    components_[std::move(name)] = {&info, [] { return std::shared_ptr<Component>(std::make_shared<T>()); },
                                    frameHooksOf<T>()};
  }
  template <class T>
  void asset(std::string name) {
    TypeInfo& info = typeInfoOf<T>();
    info.name = name;
    assets_[std::move(name)] = {&info, [] { return std::shared_ptr<Asset>(std::make_shared<T>()); }};
  }

  const ComponentType* findComponent(const std::string& name) const;
  const AssetType* findAsset(const std::string& name) const;

 private:
  std::map<std::string, ComponentType> components_;
  std::map<std::string, AssetType> assets_;
};

// The process-wide registry.
TypeRegistry& types();

}  // namespace engine
