// The front door of a launch from the shipped boot scene: over the first level with the world
// still behind it, opened by one tap anywhere (or Enter or Space), once per launch; its stars are
// the records' total.
#include <gmock/gmock.h>

#include "content_fixture.h"
#include "engine/storage/file_store.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "spellstride/core/DrawActions.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/core/GamePause.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/gesture/DollarPoint.h"
#include "spellstride/gesture/Drawable.h"
#include "spellstride/player/PlayerController.h"
#include "spellstride/shell/FrontDoor.h"
#include "spellstride/shell/LevelManager.h"
#include "spellstride/shell/PauseMenu.h"
#include "spellstride/shell/UserPreferences.h"

#include <vector>

namespace {

using content_test::ContentTest;
using ::testing::IsEmpty;

// Drives the game from the boot scene with simulated frames, taps and keys, then looks at the
// door, the pause state and the clock to see what the opening gesture did. A test calls
// LaunchToTheDoor first, because the door can be inspected only while it stands; once it is
// opened, Door() returns null. The constructor hooks two counters to the drawing events, so a test
// can show that the gesture which opened the door never reached the canvas. ThroughThePanel
// carries a launch on into further levels, and the derived fixtures repeat the launch for each key
// and each star record.
class FrontDoorTest : public ContentTest {
 protected:
  // Subscribed before a scene is loaded, so the counters cover the boot and the wait at the door
  // as well as the play after it.
  FrontDoorTest() {
    subscriptions_.subscribe<&FrontDoorTest::OnDrawingStarted>(GameAction::DrawingSpellStarted, this);
    subscriptions_.subscribe<&FrontDoorTest::OnDrawFinished>(DrawActions::OnDrawFinished, this);
  }

  // Boots as a launch does, until the door stands over the level the save leads to.
  void LaunchToTheDoor() {
    ASSERT_TRUE(world_.loadScene("Scenes/Boot"));
    // The door is looked up again on each check, since a scene change can replace or remove it.
    // Running out of the 5 s only ends the stepping, so the assertion after it has to ask the same
    // question again.
    StepUntil([&] { return Door() && Door()->waitingForTap(); }, 5.0);
    ASSERT_TRUE(Door() && Door()->waitingForTap()) << "no front door over " << world_.activeSceneName();
  }
  FrontDoor* Door() { return world_.findFirst<FrontDoor>(); }
  // Down and up fall in separate frames. The door ignores a finger that is merely down, so it is
  // the second step that opens it.
  void Tap(glm::vec2 at) {
    input_.press(at);
    Steps(1);
    input_.release();
    Steps(1);
  }
  void TapObject(const char* name) { Tap(world_.findObject(name)->getComponent<engine::UIRect>()->screenRect().center()); }
  glm::vec3 Runner() { return world_.findFirst<PlayerController>()->transform().position(); }
  float BannerAlpha() { return world_.findObject("LevelBanner")->getComponent<engine::CanvasGroup>()->alpha(); }
  // A level entered through a panel's button, as a person moves on.
  void ThroughThePanel(void (LevelManager::*show)(), const char* button, const char* scene) {
    // The id tells two loads of the same scene apart, which the name cannot: a retry goes from
    // Level1 to Level1.
    const int before = world_.activeSceneId();
    (world_.findFirst<LevelManager>()->*show)();
    Steps(1);
    TapObject(button);
    StepUntil([&] { return world_.activeSceneId() != before && world_.findFirst<LevelManager>(); }, 5.0);
    Steps(2);
    ASSERT_EQ(world_.activeSceneName(), scene);
  }
  void OnDrawingStarted() { ++drawings_; }
  void OnDrawFinished(const std::vector<DollarPoint>&) { ++finished_; }

  int drawings_ = 0;
  int finished_ = 0;
  // Declared after the counters, so it is destroyed before the fields its handlers write to.
  Subscriptions subscriptions_;
};

TEST_F(FrontDoorTest, TheNameFromTheBootThenTheFirstLevelWaitsStillUntilATap) {
  ASSERT_TRUE(world_.loadScene("Scenes/Boot"));
  Steps(1);
  ASSERT_NE(Door(), nullptr);
  EXPECT_EQ(world_.findObject("Title")->getComponent<engine::Text>()->text, "Spellstride");
  EXPECT_FALSE(Door()->Prompt->activeSelf()) << "nothing to tap before the level is there";
  EXPECT_FALSE(GamePause::IsPaused(world_)) << "the boot's second runs";

  // Loads the boot scene a second time and starts the wait afresh; the look at the boot above took
  // one frame and tapped nothing, so the door is still due.
  LaunchToTheDoor();
  EXPECT_EQ(world_.activeSceneName(), "Level1");
  EXPECT_TRUE(GamePause::IsPaused(world_));
  // The clock and the runner are compared exactly below, since a held game must not advance by
  // even one frame.
  const double heldAt = world_.clock().time;
  const glm::vec3 runner = Runner();
  StepSeconds(3.0);
  EXPECT_EQ(world_.clock().time, heldAt);
  EXPECT_EQ(Runner(), runner);
  EXPECT_EQ(BannerAlpha(), 0.0f) << "the level's banner ran behind the door";

  // A finger that lands on the canvas and slides before it lifts, as an eager thumb does.
  input_.press({300, 700});
  // Twenty frames with the finger down, sliding from x = 310 to x = 500. This would be a stroke if
  // the canvas received it, and it must neither open the door nor be drawn.
  for (int i = 1; i <= 20; ++i) {
    input_.moveTo({300.0f + 10.0f * i, 700.0f});
    Steps(1);
    ASSERT_TRUE(Door() && Door()->waitingForTap()) << "a finger down is not yet a tap";
  }
  input_.release();
  Steps(1);
  EXPECT_EQ(Door(), nullptr);
  EXPECT_FALSE(GamePause::IsPaused(world_));
  StepSeconds(1.0);
  // The tolerance of 0.02 s has room for one frame of 1/60 s (0.0167), so the frame of the release
  // may count or not.
  EXPECT_NEAR(world_.clock().time - heldAt, 1.0, 0.02);
  EXPECT_GT(Runner().z, runner.z);
  // Play moves the runner along z; a change in x could come only from steering, hence the exact
  // comparison.
  EXPECT_EQ(Runner().x, runner.x) << "the tap steered the runner";
  EXPECT_EQ(drawings_, 0) << "the tap began a drawing";
  EXPECT_EQ(finished_, 0);
  EXPECT_THAT(world_.findFirst<Inkpad::Drawable>()->DrawPoints(), IsEmpty());
  // One second into play the banner is at full strength. Had its time run during the three seconds
  // behind the door, it would be over by now.
  EXPECT_EQ(BannerAlpha(), 1.0f) << "the banner starts with play";
  EXPECT_THAT(Problems(), IsEmpty());
}

// The door lies over the HUD: where the pause button shows through, a tap still only opens play.
TEST_F(FrontDoorTest, ATapWhereThePauseButtonShowsThroughOpensPlayUnpaused) {
  LaunchToTheDoor();
  TapObject("PauseButton");
  EXPECT_EQ(Door(), nullptr);
  EXPECT_FALSE(GamePause::IsPaused(world_));
  // The lifted pause alone would not show where the tap went; the closed panel shows that the
  // button underneath did not receive it.
  EXPECT_FALSE(world_.findFirst<PauseMenu>()->Panel->activeSelf());
}

// Takes the parameter through WithParamInterface because FrontDoorTest already derives from the
// test base class, and TestWithParam would bring in a second one.
class FrontDoorKeyTest : public FrontDoorTest, public ::testing::WithParamInterface<engine::Key> {};

TEST_P(FrontDoorKeyTest, TheKeyOpensItOnTheDesktopWithoutEndingADrawing) {
  LaunchToTheDoor();
  input_.keyDown(GetParam());
  Steps(1);
  EXPECT_EQ(Door(), nullptr);
  EXPECT_FALSE(GamePause::IsPaused(world_));
  // Two more frames, so that an end of drawing reported a little after the key is counted too.
  Steps(2);
  EXPECT_EQ(finished_, 0) << "Space ended a drawing as the door opened";
}

INSTANTIATE_TEST_SUITE_P(Desktop, FrontDoorKeyTest, ::testing::Values(engine::Key::Enter, engine::Key::Space));

TEST_F(FrontDoorTest, ItShowsOncePerLaunchNotAfterARetryNorOnTheNextLevel) {
  LaunchToTheDoor();
  // The middle of the 1080 by 1920 screen. This uses up the launch's one door, and what follows
  // stays in the same launch.
  Tap({540, 960});
  // The panel is raised directly, without playing the level to its end; only the button is pressed
  // as a player would.
  ThroughThePanel(&LevelManager::ShowLosePanel, "RetryButton", "Level1");
  EXPECT_EQ(Door(), nullptr);
  EXPECT_FALSE(GamePause::IsPaused(world_));
  ThroughThePanel(&LevelManager::ShowWinPanel, "NextButton", "Level2");
  EXPECT_EQ(Door(), nullptr);
  EXPECT_FALSE(GamePause::IsPaused(world_));
  // A moving clock shows that the level really runs, beyond the pause flag being off.
  const double at = world_.clock().time;
  StepSeconds(1.0);
  EXPECT_GT(world_.clock().time, at);
}

TEST_F(FrontDoorTest, ItOpensOverTheLevelTheSaveLeadsTo) {
  // The saved level counts from zero: 0 leads to Level1, so 3 leads to Level4. It is set before
  // the launch because the boot picks its scene from it.
  UserPreferences::required().playerData.level = 3;
  UserPreferences::required().SaveLocalOrLog();
  LaunchToTheDoor();
  EXPECT_EQ(world_.activeSceneName(), "Level4");
}

struct StarsCase {
  // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  const char* record;  // bestResults.json; nullptr: none
  const char* shown;   // the count beside the star; nullptr: no stars row
};

class FrontDoorStarsTest : public FrontDoorTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(FrontDoorStarsTest, TheStarsAreTheRecordsTotal) {
  // Written before the launch, so that the record is in place when the door appears.
  if (GetParam().record) engine::writeTextFile(dir_.path() / "bestResults.json", GetParam().record);
  LaunchToTheDoor();
  const bool shown = GetParam().shown != nullptr;
  EXPECT_EQ(Door()->StarsRow->activeSelf(), shown);
  if (shown) {
    EXPECT_EQ(Door()->StarsText->text, GetParam().shown);
  }
  EXPECT_THAT(Problems(), IsEmpty()) << "the door only reads the record; the win panel speaks of a bad one";
}

// The total is the sum over the recorded levels out of three stars for each of the five: 3 + 3 + 1
// gives "7 / 15", and levels without a record add nothing. The damaged record breaks off in the
// middle of its JSON and must look the same as no record.
INSTANTIATE_TEST_SUITE_P(
    Records, FrontDoorStarsTest,
    ::testing::Values(
        StarsCase{"NoRecord", nullptr, nullptr},
        StarsCase{"ThreeLevels",
                  R"({"0":{"firstStrokeCasts":2,"hitsTaken":0,"seconds":19.85,"stars":3},)"
                  R"("1":{"firstStrokeCasts":2,"hitsTaken":0,"seconds":27.4,"stars":3},)"
                  R"("2":{"firstStrokeCasts":1,"hitsTaken":1,"seconds":30.1,"stars":1}})",
                  "7 / 15"},
        StarsCase{"EveryStar",
                  R"({"0":{"firstStrokeCasts":2,"hitsTaken":0,"seconds":19.85,"stars":3},)"
                  R"("1":{"firstStrokeCasts":2,"hitsTaken":0,"seconds":27.4,"stars":3},)"
                  R"("2":{"firstStrokeCasts":3,"hitsTaken":0,"seconds":27.4,"stars":3},)"
                  R"("3":{"firstStrokeCasts":3,"hitsTaken":0,"seconds":27.4,"stars":3},)"
                  R"("4":{"firstStrokeCasts":5,"hitsTaken":0,"seconds":37.5,"stars":3}})",
                  "15 / 15"},
        StarsCase{"Damaged", R"({"0":{"stars":)", nullptr}),
    [](const ::testing::TestParamInfo<StarsCase>& p) { return std::string(p.param.name); });

}  // namespace
