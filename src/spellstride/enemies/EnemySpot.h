// An encounter's trigger volume: announces the player entering and leaving it, and carries
// the encounter's spells in order.
#pragma once

#include "engine/core/component.h"
#include "engine/core/layer_mask.h"

#include <memory>
#include <vector>

class Spell;

class EnemySpot : public engine::Component {
 public:
  std::vector<std::shared_ptr<Spell>> SpellInSequence;
  engine::LayerMask PlayerLayerMask;

  std::vector<std::shared_ptr<Spell>>& GetSequenceList() { return SpellInSequence; }

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  static void reflect(engine::Fields<EnemySpot>& f);
};
