// Reflection of the scene's render settings.
#include "engine/render/render_settings.h"

#include "engine/core/reflect_json.h"

namespace engine {

// The strings are the keys in scene files, so renaming one cuts existing scenes off from that
// value.
void RenderSettings::reflect(Fields<RenderSettings>& f) {
  f.field("skyTop", &RenderSettings::skyTop);
  f.field("skyHorizon", &RenderSettings::skyHorizon);
  f.field("fogColor", &RenderSettings::fogColor);
  f.field("fogStart", &RenderSettings::fogStart);
  f.field("fogEnd", &RenderSettings::fogEnd);
  // Stored as authored, without normalising: the default is about 1.10 long, so code that needs a
  // unit vector must normalise it.
  f.field("lightDirection", &RenderSettings::lightDirection);
  f.field("lightColor", &RenderSettings::lightColor);
  f.field("ambientSky", &RenderSettings::ambientSky);
  f.field("ambientGround", &RenderSettings::ambientGround);
  f.field("rim", &RenderSettings::rim);
}

}  // namespace engine
