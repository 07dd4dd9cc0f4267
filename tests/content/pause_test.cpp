// The pause panel in the shipped levels, driven as a player would: the HUD's pause button
// tapped at its place on the screen, Escape and P, the panel's own buttons.
#include <gmock/gmock.h>

#include "content_fixture.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/camera_shake.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/core/GamePause.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/effects/ScreenFlash.h"
#include "spellstride/gesture/Drawable.h"
#include "spellstride/player/PlayerHealthManager.h"
#include "spellstride/player/PlayerController.h"
#include "engine/storage/file_store.h"
#include "spellstride/shell/PauseMenu.h"
#include "spellstride/shell/SettingsFile.h"
#include "spellstride/shell/UserPreferences.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace {

using content_test::ContentTest;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

// What must stand still while the game is paused.
struct Frozen {
  double time;
  float playerZ;
  // One entry for each animator in the scene, in the order findAll returns them; an animator
  // appearing or vanishing makes two snapshots differ as well.
  std::vector<float> animations;
  // Compares member by member without tolerance, which is right here because paused values must
  // not change at all.
  bool operator==(const Frozen&) const = default;
};

// Each test starts three seconds into Level1, with play under way. Tap and Key give input and then
// step the frames it needs, so a test can check the panel at once; Now() takes a snapshot to
// compare before and after a wait.
class PauseTest : public ContentTest {
 protected:
  PauseTest() {
    subscriptions_.subscribe<&PauseTest::OnDrawingStarted>(GameAction::DrawingSpellStarted, this);
    UserPreferences::required().playerData.level = 0;
    // Fatal assertions cannot be used in a constructor, so this one only records the failure.
    EXPECT_TRUE(world_.loadScene("Scenes/Level1.json"));
    // Into the run, where enemies are awake and the runner moves.
    StepSeconds(3.0);
  }

  void Tap(const char* object) {
    const engine::Rect r = world_.findObject(object)->getComponent<engine::UIRect>()->screenRect();
    input_.press(r.center());
    // Held for two frames and followed by two more after the release. Those last frames already
    // belong to the new state, which matters when game time is measured after a tap.
    Steps(2);
    input_.release();
    Steps(2);
  }
  void Key(engine::Key key) {
    // Each keyDown counts as a fresh press, which is why a second call with the same key can close
    // what the first one opened.
    input_.keyDown(key);
    Steps(2);
  }
  bool PanelShown() { return world_.findFirst<PauseMenu>()->Panel->activeSelf(); }
  Frozen Now() {
    Frozen now{world_.clock().time, world_.findFirst<PlayerController>()->transform().position().z, {}};
    for (const engine::Animator* animator : world_.findAll<engine::Animator>())
      now.animations.push_back(animator->normalizedTime());
    return now;
  }
  void OnDrawingStarted() { ++drawings_; }

  int drawings_ = 0;
  Subscriptions subscriptions_;
};

TEST_F(PauseTest, ThePauseButtonStopsGameTimeAndEnemiesUntilResume) {
  Tap("PauseButton");
  ASSERT_TRUE(PanelShown());
  const Frozen paused = Now();
  // A finger dragged over the panel while paused draws nothing and casts nothing.
  input_.press({300, 700});
  // Sixty frames, one second, from (300, 700) to (536, 1054): long enough to be a stroke if the
  // canvas were listening.
  for (int i = 0; i < 60; ++i) {
    input_.moveTo({300 + 4.0f * i, 700 + 6.0f * i});
    Steps(1);
  }
  input_.release();
  StepSeconds(4.0);
  EXPECT_EQ(Now(), paused);
  EXPECT_THAT(world_.findFirst<Inkpad::Drawable>()->DrawPoints(), IsEmpty());
  // Counted since before the level was loaded, so it covers the opening tap as well as the drag.
  EXPECT_EQ(drawings_, 0) << "the tap on the pause button, or the drag on the panel, began a drawing";

  Tap("Resume");
  EXPECT_FALSE(PanelShown());
  StepSeconds(1.0);
  // The 2/60 s are the two frames Tap steps after releasing Resume, when the game is already
  // running; the tolerance is a little more than one frame.
  EXPECT_NEAR(world_.clock().time - paused.time, 1.0 + 2.0 / 60.0, 0.02);
  EXPECT_GT(world_.findFirst<PlayerController>()->transform().position().z, paused.playerZ);
  EXPECT_THAT(Problems(), IsEmpty());
}

class PauseKeyTest : public PauseTest, public ::testing::WithParamInterface<engine::Key> {};

TEST_P(PauseKeyTest, TheKeyOpensThePanelAndClosesItAgain) {
  Key(GetParam());
  EXPECT_TRUE(PanelShown());
  const Frozen paused = Now();
  StepSeconds(2.0);
  EXPECT_EQ(Now(), paused);
  Key(GetParam());
  EXPECT_FALSE(PanelShown());
  // Only the frames stepped by the closing key can have moved the clock, and they are enough to
  // show that it runs again.
  EXPECT_GT(world_.clock().time, paused.time);
}

INSTANTIATE_TEST_SUITE_P(Desktop, PauseKeyTest, ::testing::Values(engine::Key::Escape, engine::Key::P));

TEST_F(PauseTest, RestartReloadsTheLevelRunningAndReportsTheAttemptFailed) {
  Key(engine::Key::P);
  Tap("Restart");
  StepSeconds(1.0);
  EXPECT_EQ(world_.activeSceneName(), "Level1");
  // The pause has to end with the scene it was set in, or the reloaded level would stand still
  // with no panel to resume it.
  EXPECT_FALSE(GamePause::IsPaused(world_));
  EXPECT_FALSE(PanelShown());
  // The text has to match the logged line letter for letter, including its spelling.
  EXPECT_THAT(log_.texts(engine::LogLevel::Info), Contains("PYLON LEVELE FAILED"));
  EXPECT_EQ(UserPreferences::required().playerData.level, 0);
}

TEST_F(PauseTest, TheVersionIsOnThePanel) {
  Key(engine::Key::Escape);
  // Built from the same macro as the program, so the expectation follows the version without an
  // edit here.
  EXPECT_EQ(world_.findFirst<PauseMenu>()->VersionLabel->text, std::string("v") + SPELLSTRIDE_VERSION);
}

TEST_F(PauseTest, NothingPausesOnceTheLevelIsOver) {
  GameAction::LevelFailed.publish();
  // Needs no frame in between, since the button is hidden by the event's listener while it is
  // being published. Escape is tried as well because it does not go through the button.
  EXPECT_FALSE(world_.findFirst<PauseMenu>()->PauseButton->activeSelf());
  Key(engine::Key::Escape);
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(GamePause::IsPaused(world_));
}

// Through the panel as a player: the volume down twice, then mute; the file keeps its other keys.
TEST_F(PauseTest, SoundChangesAreHeardAndKeptBesideTheOtherSettings) {
  // Written after the level has loaded, so the keys the panel does not know can survive only if
  // the file is read again when a change is saved.
  engine::writeTextFile(dir_.path() / "settings.json", R"({"DESKey": "abcdefgh", "masterVolume": 1.0, "other": [1, 2]})");
  Tap("PauseButton");
  Tap("VolumeDown");
  Tap("VolumeDown");
  Tap("Mute");
  const auto settings = nlohmann::json::parse(engine::readTextFile(dir_.path() / "settings.json"));
  // Compared as parsed JSON, so key order and spacing do not matter, but numbers must be equal:
  // two steps of a tenth take 1.0 to 0.8. Muting is a key of its own and leaves the volume as it
  // was.
  EXPECT_EQ(settings, nlohmann::json::parse(R"({"DESKey": "abcdefgh", "masterVolume": 0.8, "muted": true, "other": [1, 2]})"));
  EXPECT_EQ(world_.findObject("Volume")->getComponent<engine::Text>()->text, "Volume 80%");
  // The label names what the next press will do, not the present state.
  EXPECT_EQ(world_.findObject("Mute")->getComponentInChildren<engine::Text>()->text, "Unmute");
  EXPECT_THAT(Problems(), IsEmpty());
}

// Chosen on the panel, kept in the file, and read again when the level is loaded anew.
TEST_F(PauseTest, ReducedMotionTakesTheShakeAndTheScreenFlashOutOfTheDeath) {
  Tap("PauseButton");
  Tap("ReducedMotion");
  EXPECT_EQ(world_.findObject("ReducedMotion")->getComponentInChildren<engine::Text>()->text, "Reduced motion: on");
  Tap("Restart");
  Steps(2);
  const auto settings = nlohmann::json::parse(engine::readTextFile(dir_.path() / "settings.json"));
  // There was no file before, so the changed setting must be its only key; defaults are not
  // written out.
  EXPECT_EQ(settings, nlohmann::json::parse(R"({"reducedMotion": true})"));
  // Looked up after the restart, because the objects of the earlier scene are gone with it.
  auto* health = world_.findFirst<PlayerHealthManager>();
  auto* veil = world_.findFirst<ScreenFlash>()->Veil.get();
  auto* shake = engine::Camera::main(world_)->getComponent<engine::CameraShake>();
  ASSERT_TRUE(health && veil && shake);
  bool flashed = false, shook = false;
  // Nothing is cast, so the runner dies by itself. The condition also serves as a probe in each
  // frame: both flags stay set once raised, so a flash or shake that is over before the death
  // still counts.
  StepUntil([&] {
    flashed = flashed || veil->color.a > 0.0f;
    shook = shook || shake->shaking(world_.clock().time);
    return health->GetPlayerStatus() == PlayerStatus::DEAD;
  }, 30.0);
  ASSERT_EQ(health->GetPlayerStatus(), PlayerStatus::DEAD);
  // Gives a flash set off by the death itself time to appear.
  StepSeconds(1.0);
  EXPECT_FALSE(flashed || veil->color.a > 0.0f) << "the screen flashed";
  EXPECT_FALSE(shook) << "the camera shook";
}

struct SettingsCase {
  const char* name;
  const char* before;  // nullptr: no file
  const char* after;   // what the file holds afterwards
  // False means the write must be refused with an error and the file left as it was.
  bool written;
};

// Needs no world or scene: the settings file is tested alone, in a fresh directory for each case.
class SettingsFileTest : public ::testing::TestWithParam<SettingsCase> {
 protected:
  test_support::TempDir dir_;
};

TEST_P(SettingsFileTest, AChangeSetsItsKeysAndNothingElse) {
  const auto file = dir_.path() / "settings.json";
  if (GetParam().before) engine::writeTextFile(file, GetParam().before);
  const std::string error = SettingsFile::Write(dir_.path(), {{"muted", true}});
  // An empty error string means success, so it has to agree with whether the case expects a write.
  EXPECT_EQ(error.empty(), GetParam().written) << error;
  const std::string text = engine::readTextFile(file);
  // A written file is compared by meaning, since its layout may change. A refused one is compared
  // as text, because it must keep its exact content and may not even parse.
  if (GetParam().written)
    EXPECT_EQ(nlohmann::json::parse(text), nlohmann::json::parse(GetParam().after));
  else
    EXPECT_EQ(text, GetParam().after);
}

// A file that does not parse or is not an object is never replaced, as that would throw away
// whatever else it held, such as the key in the damaged case.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileTest,
    ::testing::Values(SettingsCase{"NoFile", nullptr, R"({"muted": true})", true},
                      SettingsCase{"KeepsTheKeyAndTheRest", R"({"DESKey": "k", "muted": false, "reducedMotion": true})",
                                   R"({"DESKey": "k", "muted": true, "reducedMotion": true})", true},
                      SettingsCase{"Damaged", "{\"DESKey\": \"k\", ", "{\"DESKey\": \"k\", ", false},
                      SettingsCase{"NotAnObject", "[1]", "[1]", false}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
