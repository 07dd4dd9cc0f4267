// The tuning, played through the game's own channels: a player who does nothing dies in
// every level; a player who answers each counter-spell icon after a human delay (reaction
// and drawing) wins every level; the panels' buttons, pressed with the pointer, move on.
#include <gmock/gmock.h>

#include "../support/loudness.h"
#include "content_fixture.h"
#include "engine/audio/audio_service.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "spellstride/core/DrawActions.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/enemies/Enemy.h"
#include "spellstride/model/Spell.h"
#include "spellstride/shell/LevelManager.h"
#include "spellstride/shell/UserPreferences.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace {

using content_test::ContentTest;
using ::testing::IsEmpty;

const char* const kLevels[] = {"Level1", "Level2", "Level3", "Level4", "Level5"};

// Everything a player would notice, and the casts it answers with; a player given a spell to
// `leaveOut` sees its icon but never casts it.
class Player {
 public:
  explicit Player(engine::World& world, double answerDelay, std::string leaveOut = {})
      : world_(world), delay_(answerDelay), leaveOut_(std::move(leaveOut)) {
    subscriptions.subscribe<&Player::OnIcon>(GameAction::EnemyInRangeToShowCounterSpell, this);
    subscriptions.subscribe<&Player::OnFail>(GameAction::FailSpellCasted, this);
    subscriptions.subscribe<&Player::OnDied>(GameAction::PlayerDied, this);
    subscriptions.subscribe<&Player::OnWon>(GameAction::LevelWon, this);
    subscriptions.subscribe<&Player::OnFailed>(GameAction::LevelFailed, this);
  }

  // The recognised name reaches the caster once the glyph would be finished.
  void Act() {
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (world_.clock().time >= it->first) {
        DrawActions::SendRecognitionResult.publish(it->second);
        ++casts;
        it = pending_.erase(it);
      } else {
        ++it;
      }
    }
  }

  int icons = 0, casts = 0, refused = 0;
  bool won = false, failed = false;
  std::optional<EnemyType> killer;

 private:
  void OnIcon(Spell* spell) {
    ++icons;
    if (delay_ >= 0 && spell->Name != leaveOut_) pending_.emplace_back(world_.clock().time + delay_, spell->Name);
  }
  void OnFail() { ++refused; }
  void OnDied(EnemyType type) {
    if (!killer) killer = type;
  }
  void OnWon() { won = true; }
  void OnFailed() { failed = true; }

  engine::World& world_;
  double delay_;
  std::string leaveOut_;
  std::vector<std::pair<double, std::string>> pending_;
  Subscriptions subscriptions;
};

class PlayTest : public ContentTest {
 protected:
  // Plays the loaded level until it is won or lost, or a minute of game time has passed.
  void play(Player& player) {
    StepUntil(
        [&] {
          player.Act();
          return player.won || player.failed;
        },
        60.0);
  }
  bool WinShown() { return world_.findFirst<LevelManager>()->LevelCompletedGO->activeSelf(); }
  bool LoseShown() { return world_.findFirst<LevelManager>()->LevelFailedGO->activeSelf(); }
};

class IdleTest : public PlayTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(IdleTest, APlayerWhoDoesNothingDiesAtTheFirstEncounter) {
  ASSERT_TRUE(world_.loadScene(std::string("Scenes/") + GetParam()));
  Player idle(world_, -1.0);
  play(idle);
  EXPECT_TRUE(idle.failed);
  EXPECT_FALSE(idle.won);
  EXPECT_EQ(idle.icons, 1);  // nobody got past the first enemy
  EXPECT_LT(world_.clock().time, 15.0);
  EXPECT_TRUE(LoseShown());
  EXPECT_FALSE(WinShown());
}

// Left alone far longer, with the lose panel up and the enemy that killed the runner still
// attacking the body: whatever it goes on throwing must go as it came, so after the first
// 100 s the live objects and components never outnumber their most in those 100 s.
TEST_P(IdleTest, LeftAloneFor800SecondsNothingPilesUp) {
  ASSERT_TRUE(world_.loadScene(std::string("Scenes/") + GetParam()));
  std::size_t objects = 0, components = 0;
  for (int frame = 1; frame <= 800 * 60; ++frame) {
    world_.step(content_test::kFrame);
    if (frame <= 100 * 60) {
      objects = std::max(objects, world_.liveObjectCount());
      components = std::max(components, world_.liveComponentCount());
      continue;
    }
    ASSERT_LE(world_.liveObjectCount(), objects) << world_.clock().time << " s in";
    ASSERT_LE(world_.liveComponentCount(), components) << world_.clock().time << " s in";
  }
  EXPECT_TRUE(LoseShown());
}

INSTANTIATE_TEST_SUITE_P(Shipped, IdleTest, ::testing::ValuesIn(kLevels));

// Seconds from the icon fading in to the finished glyph: quick, ordinary (a second to react,
// a second to draw) and slow.
struct Pace {
  const char* level;
  double delay;
};

class PacedTest : public PlayTest, public ::testing::WithParamInterface<Pace> {};

TEST_P(PacedTest, APlayerAnsweringEachIconInTimeWins) {
  ASSERT_TRUE(world_.loadScene(std::string("Scenes/") + GetParam().level));
  Player player(world_, GetParam().delay);
  const std::size_t enemies = world_.findAll<Enemy>().size();
  play(player);
  EXPECT_TRUE(player.won);
  EXPECT_FALSE(player.failed);
  EXPECT_EQ(player.icons, static_cast<int>(enemies));
  EXPECT_EQ(player.refused, 0);
  EXPECT_TRUE(WinShown());
  EXPECT_FALSE(LoseShown());
  EXPECT_THAT(log_.texts(engine::LogLevel::Error), IsEmpty());
}

std::vector<Pace> Paces() {
  std::vector<Pace> out;
  for (const char* level : kLevels)
    for (double delay : {0.8, 2.0, 3.0}) out.push_back({level, delay});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Shipped, PacedTest, ::testing::ValuesIn(Paces()), [](const auto& pace) {
  return std::string(pace.param.level) + "_" + std::to_string(static_cast<int>(pace.param.delay * 10)) + "tenths";
});

// The fireball levels, played right except for the Shield: the fireball, left alone, flies into
// the runner and burns it; with the Shield up it breaks on the barrier and the runner goes on.
class FireballTest : public PlayTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // Loads the level and plays it, keeping the lowest point the fireball's body reached.
  void PlayWatchingTheFireball(Player& player) {
    ASSERT_TRUE(world_.loadScene(std::string("Scenes/") + GetParam()));
    std::vector<Enemy*> fireballs;
    for (Enemy* e : world_.findAll<Enemy>())
      if (e->GetEnemyType() == EnemyType::FIREBALL) fireballs.push_back(e);
    ASSERT_EQ(fireballs.size(), 1u);
    const engine::Ref<Enemy> fireball = fireballs[0]->ref<Enemy>();
    lowest = std::numeric_limits<float>::infinity();
    StepUntil(
        [&] {
          if (fireball) lowest = std::min(lowest, fireball->CharacterCollider->bounds().min().y);
          player.Act();
          return player.won || player.failed;
        },
        60.0);
  }

  float lowest = 0.0f;
};

TEST_P(FireballTest, AnIgnoredFireballKillsTheRunnerAndTheShieldStopsIt) {
  {
    Player unshielded(world_, 2.0, "Shield");
    PlayWatchingTheFireball(unshielded);
    EXPECT_TRUE(unshielded.failed);
    EXPECT_EQ(unshielded.killer, EnemyType::FIREBALL);
    EXPECT_TRUE(log_.contains("[Fireball]Playing hit part when no barrier"));
    EXPECT_TRUE(LoseShown());
    EXPECT_GT(lowest, 0.0f) << "it flew at the body, above the ground";
  }
  log_.clear();
  Player shielded(world_, 2.0);
  PlayWatchingTheFireball(shielded);
  EXPECT_TRUE(shielded.won);
  EXPECT_EQ(shielded.killer, std::nullopt);
  EXPECT_TRUE(log_.contains("[Fireball]Playing hit barrier part"));
  EXPECT_FALSE(log_.contains("[Fireball]Playing hit part when no barrier"));
}

INSTANTIATE_TEST_SUITE_P(Shipped, FireballTest, ::testing::Values("Level2", "Level3", "Level5"));

class PanelTest : public PlayTest {
 protected:
  // A press and a release in the middle of the button, as a finger would.
  void Tap(const std::string& name) {
    engine::Object* button = world_.findObject(name);
    ASSERT_NE(button, nullptr) << name;
    const engine::Rect r = button->getComponent<engine::UIRect>()->screenRect();
    const glm::vec2 centre = r.min() + r.size() * 0.5f;
    input_.press(centre);
    input_.release();
    Steps(2);
  }
};

TEST_F(PanelTest, TheLosePanelRetriesAndTheWinPanelMovesOnAndSaves) {
  ASSERT_TRUE(world_.loadScene("Scenes/Level1"));
  {
    Player idle(world_, -1.0);
    play(idle);
    ASSERT_TRUE(idle.failed);
  }
  const int first = world_.activeSceneId();
  Tap("RetryButton");
  Steps(1);
  EXPECT_EQ(world_.activeSceneName(), "Level1");
  EXPECT_NE(world_.activeSceneId(), first);
  EXPECT_EQ(UserPreferences::instance()->playerData.level, 0);

  {
    Player player(world_, 2.0);
    play(player);
    ASSERT_TRUE(player.won);
  }
  Tap("NextButton");
  Steps(1);
  EXPECT_EQ(world_.activeSceneName(), "Level2");
  EXPECT_EQ(UserPreferences::instance()->playerData.level, 1);
  EXPECT_THAT(log_.texts(engine::LogLevel::Error), IsEmpty());
}

// The level's music, 4 s to a loop, heard against itself at the same point of its loop when
// it played alone: under a panel, once the panel's own sound is over, it is 12 dB down; the
// scene the lose panel's button loads plays it at its volume again.
TEST_F(PanelTest, TheMusicStepsBackUnderEachPanelUntilTheNextSceneStarts) {
  constexpr double kLoop = 4.0, kHeard = 0.5;
  auto& audio = world_.service<engine::AudioService>();
  std::string error;
  ASSERT_TRUE(audio.captureTo(dir_ / "music.wav", error)) << error;
  ASSERT_TRUE(world_.loadScene("Scenes/Level1"));
  const double started = world_.clock().time;
  Player idle(world_, -1.0);
  play(idle);
  ASSERT_TRUE(idle.failed);
  const double lost = world_.clock().time;
  StepSeconds(2.0);
  Tap("RetryButton");
  Steps(1);
  const double retried = world_.clock().time;
  Player player(world_, 2.0);
  play(player);
  ASSERT_TRUE(player.won);
  const double won = world_.clock().time;
  StepSeconds(2.5);
  ASSERT_TRUE(audio.finishCapture(error)) << error;
  const engine::WavData wav = engine::readWav(dir_ / "music.wav");
  ASSERT_TRUE(wav.ok()) << wav.error;

  const struct {
    const char* what;
    double at, alone;  // when it is heard, and when the same point of the loop played alone
    double change;     // in dB
  } cases[] = {
      {"under the lose panel", lost + 1.0, lost + 1.0 - kLoop, -12.0},
      {"the level played again", retried + 0.5, started + 0.5, 0.0},
      {"under the win panel", won + 1.5, won + 1.5 - kLoop, -12.0},
  };
  for (const auto& c : cases) {
    const double alone = test_support::loudness(wav, c.alone, kHeard);
    ASSERT_LT(alone, -26.0) << c.what << ": only the music at " << c.alone << " s";
    EXPECT_NEAR(test_support::loudness(wav, c.at, kHeard) - alone, c.change, 1.0) << c.what << " at " << c.at << " s";
  }
}

}  // namespace
