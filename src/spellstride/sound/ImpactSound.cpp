// One contact, one sound.
#include "spellstride/sound/ImpactSound.h"

#include "engine/audio/audio_source.h"
#include "engine/core/reflect_json.h"
#include "engine/physics/collider.h"
#include "spellstride/core/Extensions.h"

// Plays the impact sound on the first contact with a target layer and ignores later ones. Contacts
// on other layers leave heard_ unset, so they do not use up the sound.
void ImpactSound::onTriggerEnter(engine::Collider& other) {
  if (heard_ || !Extensions::IsGameObjectIn(TargetLayers, other.object())) return;
  heard_ = true;
  if (auto* source = Sound.get()) source->play();
}

void ImpactSound::reflect(engine::Fields<ImpactSound>& f) {
  f.field("Sound", &ImpactSound::Sound).field("TargetLayers", &ImpactSound::TargetLayers);
}
