// The telegraph pose's fields as prefabs author them.
#include "spellstride/enemies/TelegraphPose.h"

#include "engine/core/reflect_json.h"

void TelegraphPose::reflect(engine::Fields<TelegraphPose>& f) {
  f.field("Part", &TelegraphPose::Part, engine::Required)
      .field("Pivot", &TelegraphPose::Pivot)
      .field("Rotation", &TelegraphPose::Rotation)
      .field("Offset", &TelegraphPose::Offset)
      .field("Scale", &TelegraphPose::Scale);
}
