// The material's fields as asset files author them.
#include "spellstride/enemies/Material.h"

void Material::reflect(engine::Fields<Material>& f) { f.field("color", &Material::color); }
