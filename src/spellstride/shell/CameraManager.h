// Points the level's virtual camera at the player and lets go of it, for good, when the
// player dies or crosses the finish line.
#pragma once

#include "engine/core/component.h"
#include "engine/render/virtual_camera.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/model/EnemyType.h"

class CameraManager : public engine::Component {
 public:
  engine::Ref<engine::VirtualCamera> VCam;

  // The camera stops following and looking at the player and stays where it is.
  void DisableCameraFollow();
  // The same on the player's death, whoever the killer.
  void DisableCameraFollow(EnemyType);

  void onAwake() override;
  void onStart() override;

 private:
  Subscriptions subscriptions_{*this, engine::Until::Destroy};
};
