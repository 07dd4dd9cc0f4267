/*
 * Lists a material's colour and tile fields under the names asset files use.
 */
#include "engine/render/material.h"

#include "engine/core/reflect_json.h"

namespace engine {

void Material::reflect(Fields<Material>& f) {
  f.field("color", &Material::color);
  f.field("tileSize", &Material::tileSize);
  f.field("tileColor", &Material::tileColor);
}

}  // namespace engine
