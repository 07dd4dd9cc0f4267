#include "engine/render/material.h"

#include "engine/core/reflect_json.h"

namespace engine {

void Material::reflect(Fields<Material>& f) { f.field("color", &Material::color); }

}  // namespace engine
