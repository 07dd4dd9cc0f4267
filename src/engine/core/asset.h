// Data assets: authored JSON files under assets/, one shared instance per resource path.
#pragma once

#include "engine/core/reflect.h"

#include <string>

namespace engine {

class AssetStore;

class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& path() const { return path_; }
  const TypeInfo* type() const { return type_; }
  // False when its file had faults: the fields then hold only part of what the file says.
  bool loadedWhole() const { return loadedWhole_; }
  // Runs once the fields are loaded, for assets that derive state from them; files the
  // fields name are read through `store`, the one loading the asset.
  virtual void onLoaded(const AssetStore& /*store*/) {}

 private:
  friend class AssetStore;
  std::string path_;
  const TypeInfo* type_ = nullptr;
  bool loadedWhole_ = true;
};

}  // namespace engine
