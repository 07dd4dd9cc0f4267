// The authoring scene driven through input: modes and their controls, recording, recognition
// with either recogniser, reviewing, stepping, removing, the picture, and the save on quit.
#include "authoring_fixture.h"

#include "engine/render/texture.h"
#include "engine/storage/file_store.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "spellstride/gesture/DollarOneRecognizer.h"
#include "spellstride/gesture/GesturesData.h"
#include "spellstride/gesture/authoring/DisplayTemplate.h"
#include "spellstride/gesture/authoring/RecognitionManager.h"
#include "spellstride/gesture/authoring/TemplateReviewPanel.h"

#include <bit>

namespace authoring_test {
namespace {

using State = RecognitionManager::RecognizerState;
// Button tints: green marks the chosen button of a group, white the others.
const glm::vec4 kGreen{0, 1, 0, 1};
const glm::vec4 kWhite{1, 1, 1, 1};
// Picture pixels in 8-bit channels, as pixels() holds them; GetPixel gives the same colours as
// floats from 0 to 1.
const engine::Color32 kRed{255, 0, 0, 255};
const engine::Color32 kBlank{255, 255, 255, 255};

// Shorthands for what the scene shows. Objects are reached by name through the fixture's map,
// which was filled while everything was active, so they can also be inspected while hidden.
struct AuthoringTest : AuthoringScene {
  RecognitionManager& manager() const { return *world.findFirst<RecognitionManager>(); }
  TemplateReviewPanel& review() const { return *object("ReviewPanel").getComponent<TemplateReviewPanel>(); }
  engine::Texture& picture() const {
    return *object("TemplatePicture").getComponent<DisplayTemplate>()->drawable_texture;
  }
  glm::vec4 tint(const std::string& button) const { return object(button).getComponent<engine::Image>()->color; }
  bool shown(const std::string& name) const { return object(name).activeSelf(); }
  std::string label() const { return object("ResultLabel").getComponent<engine::Text>()->text; }
  // Opens a drop-down and clicks its row.
  void choose(const std::string& dropdown, int row) {
    // The first click opens the list, and only then is there a row to click. Rows count from 0.
    click(dropdown);
    clickAt(object(dropdown).getComponent<engine::Dropdown>()->optionRect(row).center());
  }
  std::vector<std::string> listed() const { return object("NameList").getComponent<engine::Dropdown>()->options; }
  std::string caption() const { return object("NameList").getComponent<engine::Dropdown>()->captionText->text; }
  // Whether the picture is red at every one of these points.
  bool redAt(const PointList& points) const {
    // The points are read as picture pixels with their fractions cut off, so this suits raw and
    // resampled points, which are in canvas pixels. An empty list gives true.
    for (const DollarPoint& p : points)
      if (picture().GetPixel(static_cast<int>(p.Point.x), static_cast<int>(p.Point.y)) != glm::vec4(1, 0, 0, 1))
        return false;
    return true;
  }
  int redPixels() const {
    int red = 0;
    for (const engine::Color32& c : picture().pixels()) red += c == kRed;
    return red;
  }
  // One store serves the whole process; the fixture empties both of its lists before each test.
  GestureTemplates& store() const { return GestureTemplates::Get(); }
};

// The table goes through template, review and back to recognition, so each click is a real change
// of mode from the one before.
TEST_F(AuthoringTest, StartsRecognisingWithDollarOneAndEachModeShowsItsControls) {
  EXPECT_EQ(manager().State(), State::RECOGNITION);
  // The cast of a pointer gives null for any other recogniser, which makes this a test of the type
  // in use.
  EXPECT_NE(dynamic_cast<const DollarOneRecognizer*>(&manager().CurrentRecognizer()), nullptr);
  const struct {
    const char* button;
    State state;
    std::vector<std::string> visible, hidden;
  } modes[] = {
      {"TemplateModeButton",
       State::TEMPLATE,
       {"NameField", "Canvas"},
       {"ResultLabel", "Dollar1Button", "DollarPButton", "ReviewPanel", "TemplatePicture"}},
      {"ReviewButton",
       State::TEMPLATE_REVIEW,
       {"ReviewPanel", "TemplatePicture"},
       {"NameField", "ResultLabel", "Canvas", "Dollar1Button", "DollarPButton"}},
      {"RecognitionModeButton",
       State::RECOGNITION,
       {"ResultLabel", "Canvas", "Dollar1Button", "DollarPButton"},
       {"NameField", "ReviewPanel", "TemplatePicture"}},
  };
  for (const auto& m : modes) {
    click(m.button);
    EXPECT_EQ(manager().State(), m.state) << m.button;
    // All three mode buttons are checked after each click, so a button left green from the
    // previous mode is caught.
    for (const char* button : {"TemplateModeButton", "ReviewButton", "RecognitionModeButton"})
      EXPECT_EQ(tint(button), std::string(button) == m.button ? kGreen : kWhite) << m.button << " " << button;
    for (const auto& name : m.visible) EXPECT_TRUE(shown(name)) << m.button << " " << name;
    for (const auto& name : m.hidden) EXPECT_FALSE(shown(name)) << m.button << " " << name;
  }
  // The recogniser buttons were hidden in between; the choice of $1 must have survived the trip.
  EXPECT_EQ(tint("Dollar1Button"), kGreen);
  EXPECT_EQ(tint("DollarPButton"), kWhite);
}

TEST_F(AuthoringTest, TemplatesGoToBothListsAndTheReviewListsEachNameOnce) {
  // The name field is shown only in this mode, so the mode has to be set before record() can type
  // a name.
  click("TemplateModeButton");
  record("Frost", Vee());
  // The field still holds "Frost", so record() types nothing and goes straight to the stroke.
  record("Frost", Vee({15, -40}));
  record("Fireball", Ring());
  EXPECT_EQ(Names(store().RawTemplates), (std::vector<std::string>{"Frost", "Frost", "Fireball"}));
  EXPECT_EQ(Names(store().ProceedTemplates), Names(store().RawTemplates));
  // Raw: canvas pixels, one a frame; processed: the $1 normalisation of the same drawing.
  EXPECT_EQ(store().RawTemplates[0].Points->size(), Vee().size());
  // Running the same normalisation again on the stored raw points must give exactly the stored
  // result: 64 points, taken to the TRANSLATED stage.
  EXPECT_EQ(*store().ProceedTemplates[2].Points,
            DollarOneRecognizer().Normalize(*store().RawTemplates[2].Points, 64, Step::TRANSLATED));

  click("ReviewButton");
  // Names are listed in the order they were first recorded, and the two Frost samples share one
  // row.
  EXPECT_EQ(listed(), (std::vector<std::string>{"Frost", "Fireball"}));
  EXPECT_EQ(review().CurrentTemplateName(), "Frost");
  const struct {
    const char* button;
    int index;
  } steps[] = {{"NextButton", 1}, {"NextButton", 1}, {"PreviousButton", 0}, {"PreviousButton", 0}};
  // Frost has samples 0 and 1. The second Next stays at 1 and the second Previous stays at 0: the
  // index stops at the ends and does not wrap.
  for (const auto& s : steps) {
    click(s.button);
    EXPECT_EQ(review().CurrentTemplateIndex(), s.index) << s.button;
  }
  choose("NameList", 1);
  EXPECT_EQ(review().CurrentTemplateName(), "Fireball");
  // The index counts within the chosen name, so Fireball starts at 0 although it is entry 2 of the
  // store.
  EXPECT_EQ(review().CurrentTemplateIndex(), 0);
}

TEST_F(AuthoringTest, TheNameListShowsTheNameThePictureShowsAndEveryNameCanBeChosenAgain) {
  click("TemplateModeButton");
  record("Frost", Vee());
  record("Fireball", Ring());
  record("Fireball", Ring());
  click("ReviewButton");
  EXPECT_EQ(caption(), "Frost");
  choose("NameList", 1);
  click("NextButton");  // the panel updates; the list keeps its choice
  EXPECT_EQ(review().CurrentTemplateName(), "Fireball");
  EXPECT_EQ(review().CurrentTemplateIndex(), 1);
  EXPECT_EQ(caption(), "Fireball");
  // Sample 1 of Fireball is entry 2 of the store, behind Frost and the first Fireball.
  EXPECT_TRUE(redAt(*store().RawTemplates[2].Points));
  choose("NameList", 0);
  EXPECT_EQ(review().CurrentTemplateName(), "Frost");
  EXPECT_EQ(caption(), "Frost");
  EXPECT_TRUE(redAt(*store().RawTemplates[0].Points));
}

TEST_F(AuthoringTest, RemovingTheSecondOfThreeLeavesTheFirstShownAndBothListsAligned) {
  click("TemplateModeButton");
  // The shifts make three different drawings under one name, so only position tells them apart in
  // the panel.
  for (float shift : {0.0f, 20.0f, 40.0f}) record("Frost", Vee({shift, 0}));
  // These hold the Points pointers, not copies of the points, so the checks below show that the
  // survivors are the very same objects.
  const auto first = store().RawTemplates[0].Points;
  const auto third = store().RawTemplates[2].Points;
  click("ReviewButton");
  // Next moves the panel to sample 1, which is the one Remove then takes out.
  click("NextButton");
  click("RemoveButton");
  ASSERT_EQ(store().RawTemplates.size(), 2u);
  EXPECT_EQ(store().RawTemplates[0].Points, first);
  EXPECT_EQ(store().RawTemplates[1].Points, third);
  EXPECT_EQ(Names(store().ProceedTemplates), Names(store().RawTemplates));
  // After a removal the panel returns to the first sample of the name and draws it again.
  EXPECT_EQ(review().CurrentTemplateIndex(), 0);
  EXPECT_GT(redPixels(), 0);
}

TEST_F(AuthoringTest, RemovingTheOnlySampleOfTheFirstNameKeepsThatNameWithThePictureCleared) {
  click("TemplateModeButton");
  record("Frost", Vee());
  record("Fireball", Ring());
  click("ReviewButton");
  click("RemoveButton");
  EXPECT_EQ(Names(store().RawTemplates), std::vector<std::string>{"Fireball"});
  // The name is chosen from the list as it stood before the removal.
  EXPECT_EQ(review().CurrentTemplateName(), "Frost");
  // Fireball is still stored, but the current name has no sample left, so nothing is drawn in its
  // place.
  EXPECT_EQ(redPixels(), 0);
  EXPECT_EQ(listed(), std::vector<std::string>{"Fireball"});
}

TEST_F(AuthoringTest, RecognitionShowsTheBestTemplateWithEitherRecogniserAndNoThreshold) {
  // Capturing starts before any recognition, so that the log check further down can find the line
  // for the $P result.
  engine::LogCapture log;
  click("TemplateModeButton");
  record("Frost", Vee());
  record("Fireball", Ring());
  click("RecognitionModeButton");
  // The drawing is moved a little from the recorded one, so the match is close but the last digits
  // of the score are left open.
  stroke(Vee({-20, 10}));
  finish();
  EXPECT_TRUE(label().starts_with("Recognized: Frost, Score: 0.9")) << label();
  click("DollarPButton");
  EXPECT_EQ(tint("DollarPButton"), kGreen);
  EXPECT_EQ(tint("Dollar1Button"), kWhite);
  stroke(Vee());
  finish();
  // $1 reports a score, where higher is better; $P reports a distance, where lower is better, and
  // repeating the recorded stroke gives exactly 0.
  EXPECT_EQ(label(), "Recognized: Frost, Distance: 0");
  // A poor match is still shown: there is no threshold here.
  stroke({{300, 300}, {800, 1400}, {300, 1400}, {800, 300}});
  finish();
  EXPECT_TRUE(label().starts_with("Recognized: ")) << label();
  EXPECT_TRUE(label().find(", Distance: ") != std::string::npos) << label();
  EXPECT_TRUE(log.contains("Recognized: Frost, Distance: 0"));

  // The choice holds across modes, and a template recorded now gets the $P normalisation.
  click("TemplateModeButton");
  // Fireball was the last name typed, so record() types Frost anew. The new entry goes to the end
  // of both lists, where back() finds it.
  record("Frost", Vee({5, 5}));
  click("RecognitionModeButton");
  EXPECT_EQ(tint("DollarPButton"), kGreen);
  EXPECT_EQ(*store().ProceedTemplates.back().Points,
            DollarPRecognizer().Normalize(*store().RawTemplates.back().Points, 64, Step::TRANSLATED));
}

TEST_F(AuthoringTest, WithAnEmptyStoreTheLabelShowsTheDollarOneMessageWithNoName) {
  stroke(Vee());
  finish();
  // With no template the name between the colon and the comma is empty, but a score is still
  // printed. The exact text also fixes the number format, with a capital E and a signed exponent.
  EXPECT_EQ(label(), "Recognized: , Score: -1.9249276E+36");
}

TEST_F(AuthoringTest, ThePictureShowsThePathAtRawAndResampledAndNothingAtRotated) {
  click("TemplateModeButton");
  record("Frost", Vee());
  click("ReviewButton");
  // A copy of the points as drawn, from which the expected resampled path is worked out below.
  const PointList recorded = *store().RawTemplates[0].Points;
  EXPECT_TRUE(redAt(recorded));  // RAW, the stage shown first
  choose("StepList", 1);         // RESAMPLED: through the resampled points, in canvas pixels
  EXPECT_TRUE(redAt(DollarPRecognizer().Normalize(recorded, 64, Step::RESAMPLED)));
  // The V starts at screen (300, 1300), which is (150, 650) on the canvas: half in each direction.
  EXPECT_EQ(picture().GetPixel(150, 650), glm::vec4(1, 0, 0, 1));  // where the stroke began
  choose("StepList", 2);                                           // ROTATED: one point, no line
  for (const engine::Color32& c : picture().pixels()) ASSERT_EQ(c, kBlank);
  choose("StepList", 3);  // SCALED: a small mark in the corner
  EXPECT_GT(redPixels(), 0);
  EXPECT_EQ(picture().GetPixel(0, 0), glm::vec4(1, 0, 0, 1));
}

TEST_F(AuthoringTest, AnEmptyNameIsAcceptedAndAnEmptyDrawingIsNotStored) {
  click("TemplateModeButton");
  stroke(Vee());
  finish();
  // The first finish() took the drawing, so this one has no points to work on and must add to
  // neither list.
  finish();  // Space with nothing drawn
  EXPECT_EQ(Names(store().RawTemplates), std::vector<std::string>{""});
  EXPECT_EQ(store().ProceedTemplates.size(), 1u);
}

// Two ways to have nothing to remove: an empty store, and a current name that matches no stored
// template.
TEST_F(AuthoringTest, RemovingWithNoCurrentSampleDoesNothing) {
  click("ReviewButton");
  EXPECT_FALSE(shown("RemoveButton"));  // no templates: the browsing controls are hidden
  // Called directly, as the hidden button cannot be clicked.
  review().RemoveTemplate();
  click("TemplateModeButton");
  record("Frost", Vee());
  click("ReviewButton");
  review().ChooseTemplateIndex(-1);
  // The store is changed behind the panel's back, so the panel still holds "Frost". Both lists are
  // renamed alike to stay in step.
  store().RawTemplates.front().Name = "Renamed";  // the current name now has no sample
  store().ProceedTemplates.front().Name = "Renamed";
  review().RemoveTemplate();
  EXPECT_EQ(store().RawTemplates.size(), 1u);
}

TEST_F(AuthoringTest, QuittingSavesTheTemplatesInOrderIntoTheFile) {
  click("TemplateModeButton");
  record("Frost", Vee());
  record("Fireball", Ring());
  record("Frost", Vee({30, 0}));
  // Copies taken before the quit, to compare with what comes back from the file.
  const std::vector<GestureTemplate> raw = store().RawTemplates;
  const std::vector<GestureTemplate> processed = store().ProceedTemplates;
  // Quitting is what writes the store to the file; no test step saves explicitly.
  world.quit();

  // A new asset store on the same folder has to read the file itself and cannot hand back what the
  // running world has loaded.
  engine::AssetStore reloaded(root);
  const auto asset = reloaded.resource<GesturesData>("GesturesData");
  ASSERT_NE(asset, nullptr);
  ASSERT_EQ(Names(asset->RawTemplates), (std::vector<std::string>{"Frost", "Fireball", "Frost"}));
  EXPECT_EQ(Names(asset->ProceedTemplates), Names(asset->RawTemplates));
  for (std::size_t i = 0; i < raw.size(); ++i) {
    EXPECT_EQ(*asset->RawTemplates[i].Points, *raw[i].Points) << i;
    EXPECT_EQ(*asset->ProceedTemplates[i].Points, *processed[i].Points) << i;
  }
}

TEST_F(AuthoringTest, AFileThatCannotBeWrittenKeepsTheOldOneAndSaysSoOnce) {
  std::ifstream before(file);
  // The whole file as text, so that the comparison at the end covers every byte and not just the
  // templates.
  const std::string old((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());
  click("TemplateModeButton");
  record("Frost", Vee());
  // The exception comes once part of the data has been written, as on a full disk. Its text must
  // end up in the logged error rather than escape from quit().
  engine::setWriteStageHook([](engine::WriteStage stage) {
    if (stage == engine::WriteStage::ChunkWritten) throw std::runtime_error("no space left on device");
  });
  engine::LogCapture log;
  world.quit();
  // The hook is not tied to this world, so it is taken out again before anything else writes a
  // file.
  engine::setWriteStageHook({});
  // Comparing the whole list also proves that no second error was logged.
  EXPECT_EQ(log.texts(engine::LogLevel::Error),
            std::vector<std::string>{"ASSETS: Resources/GesturesData: could not be saved: no space left on device"});
  std::ifstream after(file);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), old);
}

}  // namespace
}  // namespace authoring_test
