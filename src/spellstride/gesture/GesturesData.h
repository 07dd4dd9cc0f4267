// The "GesturesData" data asset: the two aligned template lists, loaded by the engine's asset
// store from {"type": "GesturesData", "fields": {...}} and written back by it.
#pragma once

#include "engine/core/asset.h"
#include "spellstride/gesture/GestureTemplateListCodec.h"
#include "spellstride/gesture/GesturesDataFields.h"

#include <string_view>

// Asset comes first, so the engine's field tables find the asset at the object's address.
class GesturesData : public engine::Asset, public GesturesDataFields {
 public:
  // Kept so data that names the operation still binds; it has nothing to do.
  void CreateScriptablesFromTemplates() {}

  static void reflect(engine::Fields<GesturesData>& f);
  // The asset store's way to read the file without its JSON value tree.
  static bool readText(std::string_view text, GesturesData& into);
};
