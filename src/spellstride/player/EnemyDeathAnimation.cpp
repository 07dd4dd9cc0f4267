// The record's fields, by the names scene files use.
#include "spellstride/player/EnemyDeathAnimation.h"

#include "engine/core/reflect_json.h"
#include "spellstride/model/EnemyType.h"

void EnemyDeathAnimation::reflect(engine::Fields<EnemyDeathAnimation>& f) {
  f.field("EnemyType", &EnemyDeathAnimation::EnemyType)
      .field("AnimationTrigger", &EnemyDeathAnimation::AnimationTrigger);
}
