// A fight the player can read, on the shipped levels: each enemy shows its attack coming at
// least half a second before the hit lands, and the time ring round its icon runs out when the
// hit really lands (the runner's death, not the forecast). The ring goes once the enemy is
// countered, and both stand still while the game is paused.
#include <gmock/gmock.h>

#include "content_fixture.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "spellstride/combat/SpellCaster.h"
#include "spellstride/combat/UISpellTimeRing.h"
#include "spellstride/core/DrawActions.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/core/GamePause.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/enemies/Enemy.h"
#include "spellstride/enemies/EnemyTelegraph.h"
#include "spellstride/model/Spell.h"
#include "spellstride/shell/LevelManager.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using content_test::ContentTest;

constexpr double kAnswerDelay = 1.0;  // seconds from an icon to the finished glyph
constexpr double kTelegraphLead = 0.5;
// A frame for the rule that starts the attack, one for the clip event or contact, and one
// for the physics step that notices a contact.
constexpr double kRingTolerance = 3.0 / 60.0;

// Answers every icon but the `spared`-th (counted from 0) after a human delay; records the
// first hit that killed the runner.
class Player {
 public:
  Player(engine::World& world, int spared) : world_(world), spared_(spared) {
    subscriptions_.subscribe<&Player::OnIcon>(GameAction::EnemyInRangeToShowCounterSpell, this);
    subscriptions_.subscribe<&Player::OnDied>(GameAction::PlayerDied, this);
  }
  void Act() {
    if (pending_ && world_.clock().time >= pending_->first) {
      DrawActions::SendRecognitionResult.publish(pending_->second);
      pending_.reset();
    }
  }
  int icons = 0;
  std::optional<double> hitAt;
  std::optional<EnemyType> killer;

 private:
  void OnIcon(Spell* spell) {
    if (icons++ != spared_) pending_.emplace(world_.clock().time + kAnswerDelay, spell->Name);
  }
  void OnDied(EnemyType type) {
    if (hitAt) return;
    hitAt = world_.clock().time;
    killer = type;
  }
  engine::World& world_;
  int spared_;
  std::optional<std::pair<double, std::string>> pending_;
  Subscriptions subscriptions_;
};

// Whether anything below the enemy has visibly moved, turned, grown or glowed since it was
// first seen: measured on the figure itself, whatever moved it.
class FigureWatch {
 public:
  explicit FigureWatch(engine::Object& enemy) {
    keep(enemy.transform());
    for (auto* r : enemy.getComponentsInChildren<engine::MeshRenderer>(true)) renderers_.push_back(r);
  }
  bool Changed() const {
    for (const auto& [t, r] : rest_) {
      const float turn = glm::degrees(glm::angle(t->localRotation() * glm::inverse(r.rotation)));
      if (glm::length(t->localPosition() - r.position) > 0.02f || std::abs(turn) > 2.0f ||
          glm::length(t->localScale() - r.scale) > 0.02f)
        return true;
    }
    for (const auto* r : renderers_)
      if (r->tint.a > 0.05f) return true;
    return false;
  }

 private:
  void keep(engine::Transform& parent) {
    for (engine::Transform* t : parent.children()) {
      rest_[t] = {t->localPosition(), t->localRotation(), t->localScale()};
      keep(*t);
    }
  }
  struct Pose {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
  };
  std::map<engine::Transform*, Pose> rest_;
  std::vector<engine::MeshRenderer*> renderers_;
};

struct Encounter {
  const char* level;
  int enemy;  // in the order their icons show
};

std::string Name(const ::testing::TestParamInfo<Encounter>& info) {
  return std::string(info.param.level) + "Enemy" + std::to_string(info.param.enemy);
}

class FightReadingTest : public ContentTest {
 protected:
  UISpellTimeRing& Ring() { return *world_.findFirst<UISpellTimeRing>(); }
  Enemy* Chosen() { return world_.findFirst<SpellCaster>()->ClosestEnemy.get(); }
};

class SparedEnemyTest : public FightReadingTest, public ::testing::WithParamInterface<Encounter> {};

TEST_P(SparedEnemyTest, ItTelegraphsHalfASecondAheadAndTheRingRunsOutAsItsHitLands) {
  ASSERT_TRUE(world_.loadScene(std::string("Scenes/") + GetParam().level));
  Player player(world_, GetParam().enemy);
  Enemy* enemy = nullptr;  // compared only once the hit may have destroyed it (a fireball)
  std::optional<EnemyType> type;
  std::optional<FigureWatch> figure;
  std::optional<double> telegraphAt;
  std::vector<std::pair<double, float>> ring;  // game time, seconds the ring showed left
  StepUntil(
      [&] {
        player.Act();
        if (player.hitAt) return true;
        if (!enemy && player.icons == GetParam().enemy + 1) {
          enemy = Chosen();
          if (enemy) {
            type = enemy->GetEnemyType();
            figure.emplace(enemy->object());
          }
        }
        if (!enemy || Chosen() != enemy) return false;
        if (!telegraphAt && figure->Changed()) telegraphAt = world_.clock().time;
        if (const auto left = Ring().SecondsLeft()) ring.emplace_back(world_.clock().time, *left);
        return false;
      },
      90.0);
  ASSERT_NE(enemy, nullptr) << "the enemy's icon never showed";
  ASSERT_TRUE(player.hitAt) << "the spared enemy never hit the runner";
  EXPECT_EQ(player.killer, type);
  const double hit = *player.hitAt;

  ASSERT_TRUE(telegraphAt) << "nothing of the figure moved before its hit";
  EXPECT_LE(*telegraphAt, hit - kTelegraphLead) << "the telegraph began " << hit - *telegraphAt << " s before the hit";

  ASSERT_FALSE(ring.empty());
  EXPECT_GT(ring.front().second, 1.0f) << "the ring starts with the time there is";
  for (const auto& [at, left] : ring)
    ASSERT_NEAR(left, hit - at, kRingTolerance) << "at " << at << " s, the hit landing at " << hit << " s";
  EXPECT_NEAR(ring.back().first, hit - 1.0 / 60.0, 1e-6) << "the ring shows until the frame before the hit";
  EXPECT_FALSE(Ring().SecondsLeft()) << "and goes with the runner";
}

INSTANTIATE_TEST_SUITE_P(Shipped, SparedEnemyTest,
                         ::testing::Values(Encounter{"Level1", 0}, Encounter{"Level1", 1}, Encounter{"Level2", 0},
                                           Encounter{"Level2", 1}, Encounter{"Level2", 2}, Encounter{"Level3", 0},
                                           Encounter{"Level3", 1}, Encounter{"Level3", 2}, Encounter{"Level4", 0},
                                           Encounter{"Level4", 1}, Encounter{"Level4", 2}, Encounter{"Level5", 0},
                                           Encounter{"Level5", 1}, Encounter{"Level5", 2}, Encounter{"Level5", 3},
                                           Encounter{"Level5", 4}),
                         Name);

}  // namespace

namespace {

// Counts successful casts, the moment the caster publishes them.
struct Casts {
  Casts() { subscriptions.subscribe<&Casts::OnCast>(GameAction::EnemyCounterSpellShouldDisappear, this); }
  void OnCast() { ++count; }
  int count = 0;
  Subscriptions subscriptions;
};

// An attack spell and the Shield: the ring goes the frame the spell is cast, stays gone while
// the countered enemy is still the one chosen, and comes back, full, for the next enemy.
TEST_F(FightReadingTest, TheRingGoesOnceTheEnemyIsCounteredAndComesBackForTheNext) {
  ASSERT_TRUE(world_.loadScene("Scenes/Level2"));
  Player player(world_, -1);
  Casts casts;
  int seenCasts = 0, ringsBack = 0;
  const Enemy* countered = nullptr;
  StepUntil(
      [&] {
        // What the frame just stepped shows; a cast made below is seen by the next one.
        if (casts.count > seenCasts) {
          seenCasts = casts.count;
          countered = Chosen();
        }
        const bool stillCountered = countered && Chosen() == countered;
        if (stillCountered) {
          EXPECT_FALSE(Ring().SecondsLeft()) << "cast " << seenCasts;
          EXPECT_FALSE(Ring().Ring->enabled());
        } else if (countered && Ring().SecondsLeft()) {
          EXPECT_GT(Ring().Ring->fillAmount, 0.99f) << "a new enemy's ring starts full";
          ++ringsBack;
          countered = nullptr;
        }
        player.Act();
        return player.hitAt.has_value() || world_.findFirst<LevelManager>()->LevelCompletedGO->activeSelf();
      },
      60.0);
  EXPECT_EQ(seenCasts, 3);
  EXPECT_EQ(ringsBack, 2);
  EXPECT_FALSE(player.hitAt);
}

// Paused with the blow 0.6 s away: the ring, the troll's raised arms and the blow all wait.
TEST_F(FightReadingTest, PausedTheRingAndTheTelegraphStandStill) {
  ASSERT_TRUE(world_.loadScene("Scenes/Level1"));
  Player player(world_, 0);
  StepUntil([&] { return Ring().SecondsLeft().value_or(10.0f) < 0.6f; }, 30.0);
  ASSERT_TRUE(Ring().SecondsLeft());
  const auto* telegraph = Chosen()->getComponent<EnemyTelegraph>();
  ASSERT_NE(telegraph, nullptr);
  const float left = *Ring().SecondsLeft(), raised = telegraph->Strength();
  EXPECT_GT(raised, 0.2f);
  GamePause::Hold(world_, PauseReason::Player);
  Steps(120);
  EXPECT_EQ(Ring().SecondsLeft(), left);
  EXPECT_EQ(telegraph->Strength(), raised);
  EXPECT_FALSE(player.hitAt);
  GamePause::Release(world_, PauseReason::Player);
  Steps(10);
  EXPECT_LT(Ring().SecondsLeft().value_or(10.0f), left);
  EXPECT_GT(telegraph->Strength(), raised);
}

}  // namespace
