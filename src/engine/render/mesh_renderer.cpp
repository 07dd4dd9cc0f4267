/*
 * Names the material slots as the one reflected field of the component.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/reflect_json.h"

namespace engine {

void MeshRenderer::reflect(Fields<MeshRenderer>& f) { f.field("sharedMaterials", &MeshRenderer::sharedMaterials); }

}  // namespace engine
