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
#include <string_view>
#include <vector>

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
    // For a type whose files are large: reads a file's whole text straight into a new asset,
    // without the JSON value tree. True only when the text is a file of this type that the
    // general loader reads without a fault, and the asset then holds what that loader would
    // give; false for anything else, which the general loader then reads (and reports).
    std::function<bool(std::string_view text, Asset& into)> readText;
  };

  template <class T>
  void component(std::string name) {
    TypeInfo& info = typeInfoOf<T>();
    info.name = name;
    components_[std::move(name)] = {&info, [] { return std::shared_ptr<Component>(std::make_shared<T>()); },
                                    frameHooksOf<T>()};
  }
  template <class T>
  void asset(std::string name, bool (*readText)(std::string_view text, T& into) = nullptr) {
    TypeInfo& info = typeInfoOf<T>();
    info.name = name;
    AssetType type{&info, [] { return std::shared_ptr<Asset>(std::make_shared<T>()); }, {}};
    if (readText) type.readText = [readText](std::string_view text, Asset& into) { return readText(text, static_cast<T&>(into)); };
    assets_[std::move(name)] = std::move(type);
  }

  const ComponentType* findComponent(const std::string& name) const;
  const AssetType* findAsset(const std::string& name) const;
  // The asset types that read their files' text themselves.
  std::vector<const AssetType*> assetsReadingText() const;

 private:
  std::map<std::string, ComponentType> components_;
  std::map<std::string, AssetType> assets_;
};

// The process-wide registry.
TypeRegistry& types();

}  // namespace engine
