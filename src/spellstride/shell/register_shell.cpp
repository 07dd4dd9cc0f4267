// The shell's types, by the names scene and asset files use.
#include "spellstride/shell/register_shell.h"

#include "engine/core/type_registry.h"
#include "spellstride/shell/CameraManager.h"
#include "spellstride/shell/CameraScaler.h"
#include "spellstride/shell/DataContainer.h"
#include "spellstride/shell/EventsHelper.h"
#include "spellstride/shell/FPSCapper.h"
#include "spellstride/shell/FinalLevelPanel.h"
#include "spellstride/shell/FirstGlyphPrompt.h"
#include "spellstride/shell/FrontDoor.h"
#include "spellstride/shell/GameController.h"
#include "spellstride/shell/GameRoomController.h"
#include "spellstride/shell/GameSettings.h"
#include "spellstride/shell/GlobalVariables.h"
#include "spellstride/shell/LevelBanner.h"
#include "spellstride/shell/LevelContainer.h"
#include "spellstride/shell/LevelManager.h"
#include "spellstride/shell/LevelResultPanel.h"
#include "spellstride/shell/LevelScore.h"
#include "spellstride/shell/LoadingScene.h"
#include "spellstride/shell/LoadingSceneController.h"
#include "spellstride/shell/LockCameraX.h"
#include "spellstride/shell/MoneyStorage.h"
#include "spellstride/shell/MotionControls.h"
#include "spellstride/shell/PauseMenu.h"
#include "spellstride/shell/SceneChangePanel.h"
#include "spellstride/shell/SceneController.h"
#include "spellstride/shell/SettingsCreator.h"
#include "spellstride/shell/UI_GameRoom.h"
#include "spellstride/shell/UI_MoneyDisplay.h"
#include "spellstride/shell/UpgradesDataCreator.h"
#include "spellstride/shell/UserPreferences.h"

// Ties each shell class to the string by which scene and asset files refer to it, through the
// engine's shared type registry. Types that sit on scene objects go in through component, and data
// records through asset. The names become known when this runs, so it belongs ahead of loading
// files that use them.
void registerShellTypes() {
  // The string is what the data files hold, so it has to stay the same even if the C++ class is
  // renamed. A scene may place this service itself: Singleton::instance searches the world before
  // creating one, so a placed instance is used along with its own userPreferencesFile.
  engine::types().component<UserPreferences>("UserPreferences");
  engine::types().component<DataContainer>("DataContainer");
  engine::types().component<SceneController>("SceneController");
  engine::types().component<GameSettings>("GameSettings");
  engine::types().component<GlobalVariables>("GlobalVariables");
  engine::types().component<SceneChangePanel>("SceneChangePanel");
  engine::types().component<LoadingScene>("LoadingScene");
  engine::types().component<LevelManager>("LevelManager");
  engine::types().component<LevelBanner>("LevelBanner");
  engine::types().component<FirstGlyphPrompt>("FirstGlyphPrompt");
  engine::types().component<PauseMenu>("PauseMenu");
  engine::types().component<FrontDoor>("FrontDoor");
  engine::types().component<MotionControls>("MotionControls");
  engine::types().component<FinalLevelPanel>("FinalLevelPanel");
  engine::types().component<LevelScore>("LevelScore");
  engine::types().component<LevelResultPanel>("LevelResultPanel");
  engine::types().component<LoadingSceneController>("LoadingSceneController");
  engine::types().component<FPSCapper>("FPSCapper");
  engine::types().component<GameController>("GameController");
  engine::types().component<EventsHelper>("EventsHelper");
  engine::types().component<GameRoomController>("GameRoomController");
  engine::types().component<MoneyStorage>("MoneyStorage");
  // This and UI_GameRoom each have a moneyText and the same icon markup but no common base of
  // their own, so a scene must name the one it means.
  engine::types().component<UI_MoneyDisplay>("UI_MoneyDisplay");
  engine::types().component<UI_GameRoom>("UI_GameRoom");
  engine::types().component<CameraManager>("CameraManager");
  engine::types().component<CameraScaler>("CameraScaler");
  engine::types().component<LockCameraX>("LockCameraX");
  // From here on the types are assets, so they take the other call; a new type must use the one
  // that matches its base class.
  engine::types().asset<LevelContainer>("LevelContainer");
  // ProjectSettingsData has no name of its own here, since it is reached through the data field of
  // this asset. UpgradeData sits in UpgradesDataCreator the same way.
  engine::types().asset<SettingsCreator>("SettingsCreator");
  engine::types().asset<UpgradesDataCreator>("UpgradesDataCreator");
}
