// What a newcomer is shown in the shipped levels: the first time a spell is asked for its glyph
// is traced over the canvas (without touching the canvas), a failed cast shakes the icon red
// and flashes the canvas, a level announces its number, and the last level's win panel says
// that the run is over and offers to play again. Until the first accepted cast, ever, a
// "Trace the shape" prompt sits by the icon.
#include <gmock/gmock.h>

#include "content_fixture.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "spellstride/combat/GlyphHintTrace.h"
#include "spellstride/combat/UISpellCast.h"
#include "spellstride/core/DrawActions.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/gesture/CanvasScreenArea.h"
#include "spellstride/gesture/Drawable.h"
#include "spellstride/gesture/GestureTemplates.h"
#include "spellstride/shell/FirstGlyphPrompt.h"
#include "spellstride/shell/LevelManager.h"
#include "spellstride/shell/TutorialRecord.h"
#include "spellstride/shell/UserPreferences.h"

#include <glm/geometric.hpp>

#include <fstream>

namespace {

using content_test::ContentTest;
using ::testing::IsEmpty;

// Loads a shipped level directly, steps it frame by frame and reads the hints off the UI objects:
// colours, positions, alpha and text. Casts are made by publishing a recognised spell name, so no
// glyph has to be drawn. LoadLevel comes before the other helpers, which look their objects up in
// the current scene on each call and so keep working after a reload. The derived fixtures add the
// prompt with its record file, the banner and the win panel.
class HintsTest : public ContentTest {
 protected:
  // Which glyphs were already traced is remembered beyond a scene, and so beyond a test in the
  // same process. Without this reset a later test would wait for a trace that never comes.
  HintsTest() { GlyphHintTrace::ForgetShown(); }

  // Boots nothing: the level as the flow would load it with `level` saved.
  void LoadLevel(const std::string& scene, std::int32_t level = 0) {
    // Set before the scene loads, and it has to match the scene: the value counts from zero, so
    // Level2 goes with 1.
    UserPreferences::required().playerData.level = level;
    ASSERT_TRUE(world_.loadScene("Scenes/" + scene));
    Steps(1);
  }
  engine::Image& Icon() { return *world_.findFirst<UISpellCast>()->SpellCastImage; }
  // The icon fades in, so this holds only near the end of the fade; 0.99 leaves room for rounding.
  bool IconShown() { return Icon().drawColor().a > 0.99f; }
  GlyphHintTrace& Trace() { return *world_.findFirst<GlyphHintTrace>(); }
  // The first dot leads the trace and the others trail it, so its position tells how far the trace
  // has come.
  engine::Image& Head() { return *Trace().Dots.front(); }
  Inkpad::Drawable& Surface() { return *world_.findFirst<Inkpad::Drawable>(); }
  // Drops z, which leaves screen pixels that can be compared with what CanvasScreenArea::toScreen
  // returns.
  glm::vec2 Position(engine::Image& image) { return glm::vec2(image.object().transform().position()); }
  std::string TextOf(const char* object) {
    return world_.findObject(object)->getComponentInChildren<engine::Text>()->text;
  }
};

TEST_F(HintsTest, TheCanvasCoversTheScreenSoCanvasPixelsAreHalfScreenPixels) {
  LoadLevel("Level1");
  const auto area = CanvasScreenArea::of(Surface());
  ASSERT_TRUE(area);
  EXPECT_NEAR(area->rect().x, 0.0f, 0.5f);
  EXPECT_NEAR(area->rect().y, 0.0f, 0.5f);
  EXPECT_NEAR(area->rect().width, 1080.0f, 0.5f);
  EXPECT_NEAR(area->rect().height, 1920.0f, 0.5f);
  // Both axes double: canvas (270, 480) lands on screen (540, 960), the middle of the screen.
  EXPECT_NEAR(area->toScreen({270.0f, 480.0f}).x, 540.0f, 0.5f);
  EXPECT_NEAR(area->toScreen({270.0f, 480.0f}).y, 960.0f, 0.5f);
}

TEST_F(HintsTest, TheFirstIconIsTracedOnceAlongItsTemplateLeavingTheCanvasAlone) {
  LoadLevel("Level1");
  const auto fireball = GestureTemplates::Get().GetRawTemplatesByName("Fireball");
  ASSERT_FALSE(fireball.empty());
  // A reference into the template list, which the local variable above keeps alive for the whole
  // test.
  const PointList& way = *fireball.front().Points;
  const engine::Texture& canvas = *Surface().drawable_texture;
  // StepUntil returns the seconds it took, so a result below the limit means the condition was met
  // and the limit itself means it gave up. The other waits in these tests read it the same way.
  ASSERT_LT(StepUntil([&] { return Head().color.a > 0.0f; }, 20.0), 20.0) << "no trace";
  const auto area = CanvasScreenArea::of(Surface());
  ASSERT_TRUE(area);
  // Two separate proofs that the canvas is left alone: the upload count would catch a change that
  // was later undone, and the copied pixels catch a change in content.
  const int uploads = canvas.uploadCount();
  const std::vector<engine::Color32> clean = canvas.pixels();
  const auto anyDotShown = [&] {
    return std::any_of(Trace().Dots.begin(), Trace().Dots.end(), [](const auto& d) { return d->color.a > 0.0f; });
  };

  // The head sets out from the template's first point and passes near every point of it.
  EXPECT_LT(glm::distance(Position(Head()), area->toScreen({way.front().Point.x, way.front().Point.y})), 40.0f);
  // The closest the head has come to each template point so far. It starts huge, so the first
  // measured distance replaces it.
  std::vector<float> nearest(way.size(), 1e9f);
  double headShown = 0.0, seconds = 0.0;
  // Runs until the last trailing dot has faded, which can be later than the head, so the head's
  // own time is added up separately.
  while (anyDotShown()) {
    if (Head().color.a > 0.0f) {
      headShown += content_test::kFrame;
      for (std::size_t i = 0; i < way.size(); ++i)
        nearest[i] =
            std::min(nearest[i], glm::distance(Position(Head()), area->toScreen({way[i].Point.x, way[i].Point.y})));
    }
    // The dots lie over the canvas. If they took the pointer, a player could not draw where the
    // hint is showing.
    for (const auto& dot : Trace().Dots) EXPECT_FALSE(dot->raycastTarget);
    Steps(1);
    seconds += content_test::kFrame;
    // Bounds the loop, which would otherwise never finish if a dot stayed visible.
    ASSERT_LT(seconds, 5.0) << "the trace never ends";
  }
  // The largest of the smallest distances: if even the worst point was passed within 20 pixels,
  // all of them were.
  EXPECT_LT(*std::max_element(nearest.begin(), nearest.end()), 20.0f);
  // The tolerance of 0.05 s is three frames of 1/60 s.
  EXPECT_NEAR(headShown, Trace().TraceSeconds, 0.05);
  EXPECT_EQ(canvas.uploadCount(), uploads);
  EXPECT_TRUE(canvas.pixels() == clean);

  // The same spell asked for again in this run (a retry) is not traced again.
  LoadLevel("Level1");
  ASSERT_LT(StepUntil([&] { return IconShown(); }, 20.0), 20.0);
  // Leaves time for a trace to begin after the icon is up, so that dark dots mean none started and
  // not that it was too early to tell.
  StepSeconds(0.5);
  for (const auto& dot : Trace().Dots) EXPECT_EQ(dot->color.a, 0.0f);
  EXPECT_THAT(log_.texts(engine::LogLevel::Error), IsEmpty());
}

TEST_F(HintsTest, AFailedCastShakesTheIconRedAndFlashesTheCanvas) {
  LoadLevel("Level1");
  ASSERT_LT(StepUntil([&] { return IconShown(); }, 20.0), 20.0);
  StepSeconds(0.5);
  // Taken once the icon has had half a second to settle, since both the shake and the return are
  // measured against it.
  const glm::vec3 rest = Icon().object().transform().localPosition();
  auto* overlay = world_.findObject("Overlay")->getComponent<engine::Image>();
  ASSERT_NE(overlay, nullptr);

  DrawActions::SendRecognitionResult.publish("Frost");  // the troll wants Fireball
  // Read without a step in between: publishing runs the listeners at once, so the flash is at its
  // full strength before the next frame.
  EXPECT_NEAR(overlay->color.a, 0.35f, 1e-6f);
  Steps(1);
  const engine::Rect covered = overlay->rect()->screenRect();
  const engine::Rect canvas = CanvasScreenArea::of(Surface())->rect();
  // Adds up the errors of two opposite corners, so one small bound covers both position and size.
  EXPECT_LT(glm::distance(covered.min(), canvas.min()) + glm::distance(covered.max(), canvas.max()), 0.5f);
  // The values of an icon at rest and untinted; the loop can only move them away from these.
  float furthest = 0.0f, reddest = 1.0f;
  // Samples 12 frames, a fifth of a second, and keeps the extremes, because a shake passes through
  // its rest position and a single frame could miss it.
  for (int i = 0; i < 12; ++i) {
    furthest = std::max(furthest, std::abs(Icon().object().transform().localPosition().x - rest.x));
    // A white icon turning red loses green while its red channel stays at 1, so the lowest green
    // is the strongest tint.
    reddest = std::min(reddest, Icon().color.g);
    Steps(1);
  }
  EXPECT_GT(furthest, 10.0f);
  EXPECT_LT(reddest, 0.5f);
  EXPECT_EQ(Icon().color.r, 1.0f);

  StepSeconds(1.0);
  // Exact on purpose: place and colour must be put back, not merely approached, or repeated
  // failures would shift the icon bit by bit.
  EXPECT_EQ(Icon().object().transform().localPosition(), rest);
  EXPECT_EQ(Icon().color, glm::vec4(1.0f));
  EXPECT_EQ(overlay->color.a, 0.0f);
  EXPECT_FALSE(overlay->raycastTarget);
  EXPECT_TRUE(IconShown());  // a failed cast leaves the icon up
}

TEST_F(HintsTest, TheTraceWaitsHiddenWhileAFingerIsDownAndGoesOnAfter) {
  LoadLevel("Level1");
  ASSERT_LT(StepUntil([&] { return Head().color.a > 0.0f; }, 20.0), 20.0) << "no trace";
  // Lets the head get under way, so that it is held in the middle of its path and not at the
  // start.
  StepSeconds(0.3);
  const glm::vec2 before = Position(Head());
  input_.press({900.0f, 300.0f});
  // Half a second of holding, checked in each frame so that a brief flicker is caught as well.
  for (int i = 0; i < 30; ++i) {
    Steps(1);
    for (const auto& dot : Trace().Dots) ASSERT_EQ(dot->color.a, 0.0f) << "a dot shows under the finger";
  }
  EXPECT_EQ(Position(Head()), before) << "the trace ran on while hidden";
  input_.release();
  Steps(2);
  EXPECT_GT(Head().color.a, 0.0f) << "the trace did not come back";
  EXPECT_GT(glm::distance(Position(Head()), before), 0.0f);
  // Two frames after the release the head may have moved only a little. Had the trace run on while
  // hidden, it would be some 30 frames further along.
  EXPECT_LT(glm::distance(Position(Head()), before), 60.0f) << "it jumped ahead instead of going on";
}

class FirstGlyphTest : public HintsTest {
 protected:
  bool PromptShown() { return world_.findFirst<FirstGlyphPrompt>()->Showing(); }
  void WaitForIcon() { ASSERT_LT(StepUntil([&] { return IconShown(); }, 20.0), 20.0) << "no icon"; }
  // Inside the test's own directory, the same one the game keeps its record in here.
  std::filesystem::path RecordFile() const { return dir_.path() / "tutorial.json"; }
};

TEST_F(FirstGlyphTest, ThePromptShowsUntilTheFirstAcceptedCastAndNeverAgain) {
  LoadLevel("Level1");
  EXPECT_FALSE(PromptShown()) << "shown before any enemy";
  WaitForIcon();
  EXPECT_TRUE(PromptShown());
  DrawActions::SendRecognitionResult.publish("Frost");  // refused: the troll wants Fireball
  Steps(1);
  EXPECT_TRUE(PromptShown()) << "a refused cast teaches nothing";
  // A refused cast must not even create the file, or the next start could take the lesson as
  // learnt.
  EXPECT_FALSE(std::filesystem::exists(RecordFile()));
  DrawActions::SendRecognitionResult.publish("Fireball");
  Steps(1);
  EXPECT_FALSE(PromptShown());
  // Read back from disk and not from the running scene, since the file is what a fresh start has
  // to go by.
  EXPECT_TRUE(TutorialRecord::Load(dir_.path()).firstGlyphTaught);

  // A retry and a fresh start read the record: the next enemy comes without the prompt.
  LoadLevel("Level1");
  WaitForIcon();
  EXPECT_FALSE(PromptShown());
  EXPECT_THAT(Problems(), IsEmpty());
}

// A record the game cannot read counts as nothing taught, with one warning, and is mended by
// the next accepted cast.
class DamagedRecordTest : public FirstGlyphTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedRecordTest, ReadsAsNotYetTaughtWithOneWarning) {
  // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
  // before the level reads it.
  std::ofstream(RecordFile()) << GetParam();
  LoadLevel("Level1");
  WaitForIcon();
  EXPECT_TRUE(PromptShown());
  const auto warnings = log_.texts(engine::LogLevel::Warning);
  // Fatal on purpose, because front() on an empty list is undefined. Exactly one also means that
  // the same bad file is not reported repeatedly.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings.front(), ::testing::HasSubstr("tutorial.json"));
  DrawActions::SendRecognitionResult.publish("Fireball");
  Steps(1);
  EXPECT_TRUE(TutorialRecord::Load(dir_.path()).firstGlyphTaught);
  EXPECT_TRUE(TutorialRecord::Load(dir_.path()).error.empty());
}

// Four ways to be unreadable: JSON cut short, valid JSON that is not an object, a number where a
// boolean belongs, and bytes that are not JSON.
INSTANTIATE_TEST_SUITE_P(Files, DamagedRecordTest,
                         ::testing::Values("{\"firstGlyphTaught\": tru", "[true]", "{\"firstGlyphTaught\": 1}",
                                           "\x89PNG\r\n"));

struct Banner {
  std::int32_t saved;
  const char* scene;
  const char* text;
};

class BannerTest : public HintsTest, public ::testing::WithParamInterface<Banner> {};

TEST_P(BannerTest, TheLevelsNumberShowsForAMomentAtItsStart) {
  LoadLevel(GetParam().scene, GetParam().saved);
  auto* banner = world_.findObject("LevelBanner");
  EXPECT_EQ(TextOf("LevelBanner"), GetParam().text);
  // One second in, the banner is at full strength, and two seconds later it is gone.
  StepSeconds(1.0);
  EXPECT_EQ(banner->getComponent<engine::CanvasGroup>()->alpha(), 1.0f);
  StepSeconds(2.0);
  EXPECT_EQ(banner->getComponent<engine::CanvasGroup>()->alpha(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Shipped, BannerTest,
                         ::testing::Values(Banner{0, "Level1", "Level 1 of 5"}, Banner{1, "Level2", "Level 2 of 5"},
                                           Banner{4, "Level5", "Level 5 of 5"}));

// Behind the pause panel the banner waits hidden, and goes on where it stood once play does.
TEST_F(HintsTest, TheBannerWaitsHiddenWhileTheGameIsPaused) {
  LoadLevel("Level1");
  auto* group = world_.findObject("LevelBanner")->getComponent<engine::CanvasGroup>();
  StepSeconds(1.0);
  ASSERT_EQ(group->alpha(), 1.0f);
  input_.keyDown(engine::Key::P);
  Steps(1);
  // Longer than the banner's whole showing, so if its time ran on during the pause it could not
  // come back afterwards.
  StepSeconds(5.0);
  EXPECT_EQ(group->alpha(), 0.0f) << "the banner shows, half done, through the pause panel";
  input_.keyDown(engine::Key::P);
  Steps(2);
  EXPECT_EQ(group->alpha(), 1.0f);
  // One second before the pause and two after it make the same three seconds as in an unpaused
  // level.
  StepSeconds(2.0);
  EXPECT_EQ(group->alpha(), 0.0f);
}

struct WinWords {
  std::int32_t saved;
  const char* scene;
  const char* title;
  const char* button;
  const char* next;
};

class WinPanelTest : public HintsTest, public ::testing::WithParamInterface<WinWords> {};

// The button is pressed with the pointer, as a finger would.
TEST_P(WinPanelTest, TheWinPanelSaysWhatItsButtonDoes) {
  LoadLevel(GetParam().scene, GetParam().saved);
  // Raises the panel without playing the level, so the words depend only on the scene and the
  // saved level.
  world_.findFirst<LevelManager>()->ShowWinPanel();
  Steps(1);
  EXPECT_EQ(TextOf("WinPanel"), GetParam().title);
  EXPECT_EQ(TextOf("NextButton"), GetParam().button);
  const engine::Rect r = world_.findObject("NextButton")->getComponent<engine::UIRect>()->screenRect();
  // Press and release come in the same frame, with no step between them, and must still count as a
  // click.
  input_.press(r.center());
  input_.release();
  Steps(3);
  EXPECT_EQ(world_.activeSceneName(), GetParam().next);
  EXPECT_THAT(log_.texts(engine::LogLevel::Error), IsEmpty());
}

// The fifth level is the one whose button leads back: from saved level 4 it goes to Level1, where
// the others go one level up.
INSTANTIATE_TEST_SUITE_P(Shipped, WinPanelTest,
                         ::testing::Values(WinWords{0, "Level1", "Level complete!", "Next", "Level2"},
                                           WinWords{3, "Level4", "Level complete!", "Next", "Level5"},
                                           WinWords{4, "Level5", "Every level done!", "Play again", "Level1"}));

}  // namespace
