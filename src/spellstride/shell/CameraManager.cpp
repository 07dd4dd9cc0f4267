// Camera targets on creation, released on the finish and on death.
#include "spellstride/shell/CameraManager.h"

#include "engine/core/world.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/player/PlayerController.h"

namespace {

constexpr void (CameraManager::*kOnFinish)() = &CameraManager::DisableCameraFollow;
constexpr void (CameraManager::*kOnDeath)(EnemyType) = &CameraManager::DisableCameraFollow;

}  // namespace

void CameraManager::onAwake() {
  engine::VirtualCamera* vcam = getComponent<engine::VirtualCamera>();
  if (!vcam) return;
  VCam = vcam->ref<engine::VirtualCamera>();
  // A camera authored without targets is a fixed shot: it is left alone.
  if (!vcam->Follow && !vcam->LookAt) return;
  if (PlayerController* player = world().findFirst<PlayerController>()) {
    vcam->Follow = player->object().ref();
    vcam->LookAt = player->object().ref();
  }
}

void CameraManager::onStart() {
  subscriptions_.subscribe<kOnFinish>(GameAction::PlayerEnteredMeta, this);
  subscriptions_.subscribe<kOnDeath>(GameAction::PlayerDied, this);
}

void CameraManager::DisableCameraFollow() {
  if (engine::VirtualCamera* vcam = VCam.get()) {
    vcam->Follow.reset();
    vcam->LookAt.reset();
  }
}

void CameraManager::DisableCameraFollow(EnemyType) { DisableCameraFollow(); }
