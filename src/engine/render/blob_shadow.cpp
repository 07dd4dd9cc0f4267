// Reflection of the blob shadow.
#include "engine/render/blob_shadow.h"

#include "engine/core/reflect_json.h"

namespace engine {

// Registers the tunable fields by name, the ownParts reference included; a field added to the
// class needs its own line here.
void BlobShadow::reflect(Fields<BlobShadow>& f) {
  f.field("radius", &BlobShadow::radius);
  f.field("opacity", &BlobShadow::opacity);
  f.field("fadeHeight", &BlobShadow::fadeHeight);
  f.field("groundMask", &BlobShadow::groundMask);
  f.field("ownParts", &BlobShadow::ownParts);
}

}  // namespace engine
