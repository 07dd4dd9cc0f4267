// Data assets: authored JSON files under assets/, one shared instance per resource path.
#pragma once

#include "platform/reflect.h"

#include <string>

namespace engine {

class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& path() const { return path_; }
  const TypeInfo* type() const { return type_; }
  // Runs once the fields are loaded, for assets that derive state from them.
  virtual void onLoaded() {}

 private:
  friend class AssetStore;
  std::string path_;
  const TypeInfo* type_ = nullptr;
};

}  // namespace engine
