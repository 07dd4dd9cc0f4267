/*
 * Gives the lens values their reflected names; a field added to LensSettings stays unknown to
 * reflection until it is registered here.
 */
#include "engine/render/camera_state.h"

#include "engine/core/reflect_json.h"

namespace engine {

void LensSettings::reflect(Fields<LensSettings>& f) {
  f.field("fieldOfView", &LensSettings::fieldOfView);
  f.field("orthographicSize", &LensSettings::orthographicSize);
  f.field("nearClipPlane", &LensSettings::nearClipPlane);
  f.field("farClipPlane", &LensSettings::farClipPlane);
}

}  // namespace engine
