// The renderer's fields as scenes author them.
#include "spellstride/enemies/MeshRenderer.h"

#include "spellstride/enemies/Material.h"

void MeshRenderer::reflect(engine::Fields<MeshRenderer>& f) {
  f.field("sharedMaterials", &MeshRenderer::sharedMaterials);
}
