// A level's grade as the win panel shows it: counted from the game's channels, written into
// the panel's texts and stars, kept in the record, and every level's stars on the last one.
#include <gmock/gmock.h>

#include <memory>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell_fixture.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/model/EnemyType.h"
#include "spellstride/shell/LevelContainer.h"
#include "spellstride/shell/LevelResultPanel.h"
#include "spellstride/shell/LevelScore.h"

namespace {

using shell_test::ShellTest;
using ::testing::HasSubstr;

// Publishes game events for a LevelScore to count, then shows a LevelResultPanel and checks its
// texts, its lit stars and the record on disk. The panel's object stays inactive while the events
// go out, and Win activates it after the level number is set and LevelWon published. The checks
// follow with no frame in between, so the panel has to fill itself in during activation. The score
// must have been stepped once before the first event.
class LevelGradeTest : public ShellTest {
 protected:
  LevelGradeTest() {
    // Five levels make index 4 the last one and 15 the highest total of stars.
    for (int i = 0; i < 5; ++i) catalogue_->LevelSceneList.push_back({.Index = i, .SceneReference = {}});
    score_ = &world_.createObject("LevelManager").addComponent<LevelScore>();
    panelObject_ = &world_.createObject("WinPanel");
    // Inactive before the component and its fields go in, so the activation in Win finds them all
    // set.
    panelObject_->setActive(false);
    panel_ = &panelObject_->addComponent<LevelResultPanel>();
    panel_->LevelContainer = catalogue_;
    panel_->Score = score_->ref<LevelScore>();
    panel_->TimeText = AddText("Time");
    panel_->CastsText = AddText("Casts");
    panel_->HitsText = AddText("Hits");
    panel_->AllLevelsText = AddText("AllLevels");
    for (int i = 0; i < 3; ++i) {
      auto& star = world_.createObject("Star", panelObject_).addComponent<engine::Image>();
      panel_->Stars.push_back(star.ref<engine::Image>());
    }
    Steps(1);  // the score starts counting
  }

  engine::Ref<engine::Text> AddText(const char* name) {
    return world_.createObject(name, panelObject_).addComponent<engine::Text>().ref<engine::Text>();
  }
  const std::string& Text(const engine::Ref<engine::Text>& text) { return text.get()->text; }
  int LitStars() {
    int lit = 0;
    for (const auto& star : panel_->Stars) lit += star.get()->color == panel_->EarnedColor;
    return lit;
  }
  void Win(std::int32_t level, double afterSeconds) {
    UserPreferences::required().playerData.level = level;
    // The condition never holds, so this runs the whole time: 2.0 seconds is about 120 frames of a
    // sixtieth.
    StepUntil([] { return false; }, afterSeconds);
    GameAction::LevelWon.publish();
    panelObject_->setActive(true);
  }
  BestResultsTable Record() const { return loadBestResults(bestResultsPath(dir_.path())); }

  std::shared_ptr<LevelContainer> catalogue_ = std::make_shared<LevelContainer>();
  LevelScore* score_ = nullptr;
  engine::Object* panelObject_ = nullptr;
  LevelResultPanel* panel_ = nullptr;
};

TEST_F(LevelGradeTest, EveryEnemyAtTheFirstStrokeAndNoBlowEarnsThreeStars) {
  GameAction::EnemyCounterSpellShouldDisappear.publish();
  GameAction::EnemyCounterSpellShouldDisappear.publish();
  Win(0, 2.0);
  EXPECT_EQ(Text(panel_->TimeText), "Time: 2.0 s");
  EXPECT_EQ(Text(panel_->CastsText), "First-stroke casts: 2 of 2");
  EXPECT_EQ(Text(panel_->HitsText), "Blows on the barrier: 0");
  EXPECT_EQ(LitStars(), 3);
  EXPECT_EQ(Record().at(0).stars, 3);
  EXPECT_EQ(Text(panel_->AllLevelsText), "") << "only the last level lists them all";
}

TEST_F(LevelGradeTest, AWrongSpellOrAStoppedBlowCostsStars) {
  const struct {
    const char* what;
    bool wrongFirst;
    bool blowOnBarrier;
    const char* casts;
    const char* hits;
    int stars;
  } cases[] = {
      {"a wrong spell before the second enemy", true, false, "First-stroke casts: 1 of 2", "Blows on the barrier: 0",
       1},
      {"a blow the barrier stopped", false, true, "First-stroke casts: 2 of 2", "Blows on the barrier: 1", 2},
      {"both", true, true, "First-stroke casts: 1 of 2", "Blows on the barrier: 1", 1},
  };
  for (const auto& c : cases) {
    // A fresh score per case starts its counts at zero. The panel must be hidden again too,
    // because the previous case left it active and showing it is what fills it in.
    LevelScore& score = world_.createObject("Score").addComponent<LevelScore>();
    panel_->Score = score.ref<LevelScore>();
    panelObject_->setActive(false);
    Steps(1);
    GameAction::EnemyCounterSpellShouldDisappear.publish();
    // Falling between the two enemies, the wrong spell spoils the second one's first stroke, hence
    // 1 of 2.
    if (c.wrongFirst) GameAction::FailSpellCasted.publish();
    GameAction::EnemyCounterSpellShouldDisappear.publish();
    GameAction::PlayerGetHit.publish(EnemyType::TROLL);  // unshielded: not a blow the barrier took
    if (c.blowOnBarrier) {
      GameAction::PlayerBarrierStatusChanged.publish(true);
      GameAction::PlayerGetHit.publish(EnemyType::TROLL);
      GameAction::PlayerBarrierStatusChanged.publish(false);
    }
    // The cases share level 1, and the second earns 2 stars there, yet the third must light 1: the
    // stars are this run's, not the best so far.
    Win(1, 0.5);
    EXPECT_EQ(Text(panel_->CastsText), c.casts) << c.what;
    EXPECT_EQ(Text(panel_->HitsText), c.hits) << c.what;
    EXPECT_EQ(LitStars(), c.stars) << c.what;
    world_.destroy(score.object());
  }
}

TEST_F(LevelGradeTest, TheLastLevelsPanelShowsEveryLevelsBestStarsAndTheTotal) {
  // Written to the file Record reads. Index 2 is left out on purpose, so level 3 has to be listed
  // with 0 stars.
  BestResults earlier(bestResultsPath(dir_.path()));
  earlier.record(0, {.seconds = 19.9, .firstStrokeCasts = 2, .hitsTaken = 0, .stars = 3});
  earlier.record(1, {.seconds = 27.4, .firstStrokeCasts = 2, .hitsTaken = 0, .stars = 1});
  earlier.record(3, {.seconds = 27.4, .firstStrokeCasts = 3, .hitsTaken = 1, .stars = 2});
  // The wrong spell comes before the only enemy, so no cast is a first stroke and level 5 adds 1
  // star: 3 + 1 + 0 + 2 + 1 = 7.
  GameAction::FailSpellCasted.publish();
  GameAction::EnemyCounterSpellShouldDisappear.publish();
  Win(4, 1.0);
  EXPECT_EQ(Text(panel_->AllLevelsText),
            "Level 1: 3 stars\nLevel 2: 1 star\nLevel 3: 0 stars\nLevel 4: 2 stars\nLevel 5: 1 star\n"
            "In all: 7 of 15 stars");
  EXPECT_EQ(totalStars(Record()), 7);
}

}  // namespace
