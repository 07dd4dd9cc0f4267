// One line per type that scenes and asset files can name.
#include "platform/render/register_render_types.h"

#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/render/virtual_camera.h"
#include "platform/type_registry.h"

namespace engine {

// Enters the render types in the shared type registry under their class names. Textures, sprites
// and materials go in as assets, while the two renderers, the camera, the virtual camera and the
// camera brain go in as components, which sit on objects.
void registerRenderTypes() {
  types().asset<Texture>("Texture");
  types().asset<Sprite>("Sprite");
  types().component<SpriteRenderer>("SpriteRenderer");
  types().asset<Material>("Material");
  types().component<MeshRenderer>("MeshRenderer");
  types().component<Camera>("Camera");
  types().component<VirtualCamera>("VirtualCamera");
  types().component<CameraBrain>("CameraBrain");
}

}  // namespace engine
