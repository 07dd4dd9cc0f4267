// One line per type.
#include "spellstride/sound/register_sound.h"

#include "engine/core/type_registry.h"
#include "spellstride/sound/BarrierSounds.h"
#include "spellstride/sound/EnemySounds.h"
#include "spellstride/sound/GameSounds.h"
#include "spellstride/sound/ImpactSound.h"
#include "spellstride/sound/MusicDucking.h"
#include "spellstride/sound/SoundControls.h"

// Enters six component classes in the registry that engine::types() returns, each under a string
// spelled like its class. The string is separate from the class name, so renaming a class does not
// change it.
void registerSoundTypes() {
  auto& types = engine::types();
  types.component<GameSounds>("GameSounds");
  types.component<BarrierSounds>("BarrierSounds");
  types.component<EnemySounds>("EnemySounds");
  types.component<SoundControls>("SoundControls");
  types.component<ImpactSound>("ImpactSound");
  types.component<MusicDucking>("MusicDucking");
}
