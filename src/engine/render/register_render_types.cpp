// One line per type that scenes and asset files can name.
#include "engine/render/register_render_types.h"

#include "engine/core/type_registry.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/camera_brain.h"
#include "engine/render/camera_shake.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/virtual_camera.h"
#include "engine/render/visual_scale.h"

namespace engine {

// Must run before anything that names these types is loaded. The strings are the names files use,
// so changing one breaks files that still carry the old name, even if the C++ class keeps its own.
void registerRenderTypes() {
  // The call follows the base class: Texture, Sprite and Material derive from Asset, while
  // SpriteRenderer, MeshRenderer and Primitive derive from Component.
  types().asset<Texture>("Texture");
  types().asset<Sprite>("Sprite");
  types().component<SpriteRenderer>("SpriteRenderer");
  types().asset<Material>("Material");
  types().component<MeshRenderer>("MeshRenderer");
  types().component<Camera>("Camera");
  types().component<VirtualCamera>("VirtualCamera");
  types().component<CameraBrain>("CameraBrain");
  types().component<VisualScale>("VisualScale");
  types().component<BlobShadow>("BlobShadow");
  types().component<Primitive>("Primitive");
  types().component<RenderSettings>("RenderSettings");
  types().component<CameraShake>("CameraShake");
}

}  // namespace engine
