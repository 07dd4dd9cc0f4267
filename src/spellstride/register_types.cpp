// The one place that names every engine and game type for scene and asset files.
#include "spellstride/register_types.h"

#include "engine/animation/register_animation_types.h"
#include "engine/audio/register_audio_types.h"
#include "engine/particles/register_particle_types.h"
#include "engine/physics/physics_types.h"
#include "engine/render/register_render_types.h"
#include "engine/tween/register_tween_types.h"
#include "engine/ui/register_ui_types.h"
#include "spellstride/analytics/register_analytics.h"
#include "spellstride/combat/register_combat.h"
#include "spellstride/core/register_core.h"
#include "spellstride/effects/register_effects.h"
#include "spellstride/enemies/register_enemies.h"
#include "spellstride/gesture/authoring/register_gesture_authoring.h"
#include "spellstride/gesture/register_gesture.h"
#include "spellstride/model/register_model.h"
#include "spellstride/player/register_player.h"
#include "spellstride/shell/register_shell.h"
#include "spellstride/sound/register_sound.h"

// Fills the type registry by calling the engine modules' registration functions and then the
// game's, once per process. Later calls return without doing anything.
void registerGameTypes() {
  static bool done = false;
  if (done) return;
  // Set before the work begins, so a nested call returns at once. It also means that a
  // registration which throws is not tried again by a later call.
  done = true;
  engine::registerPhysicsTypes();
  engine::registerAnimationTypes();
  engine::registerTweenTypes();
  engine::registerParticleTypes();
  engine::registerAudioTypes();
  engine::registerRenderTypes();
  engine::registerUITypes();
  // Game modules follow the engine's. A new module's registration function has to be called from
  // this list for its types to be known by name.
  registerCoreTypes();
  registerGestureTypes();
  registerGestureAuthoringTypes();
  registerShellTypes();
  registerAnalyticsTypes();
  registerModelTypes();
  registerPlayerTypes();
  registerEnemyTypes();
  registerCombatTypes();
  registerSoundTypes();
  registerEffectsTypes();
}
