// Reflection of the draw-only primitive.
#include "engine/render/primitive.h"

#include "engine/core/reflect_json.h"

namespace engine {

void Primitive::reflect(Fields<Primitive>& f) {
  f.field("shape", &Primitive::shape);
  f.field("size", &Primitive::size);
  f.field("center", &Primitive::center);
}

}  // namespace engine
