// The caster: choosing the enemy once, the casting test with its log lines, and the actions.
#include "player_fixture.h"

#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "spellstride/combat/BarrierManager.h"
#include "spellstride/combat/SpellCaster.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/enemies/EnemiesContainer.h"
#include "spellstride/enemies/Enemy.h"
#include "spellstride/enemies/EnemySpot.h"
#include "spellstride/enemies/ProjectileManager.h"
#include "spellstride/model/Spell.h"
#include "spellstride/model/SpellContainer.h"

namespace player_test {
namespace {

// What the caster tells the rest of the game.
struct CastProbe {
  // Holds the events in order of arrival, so a test can check sequence as well as presence.
  // Announced spells go to their own list and leave no entry here.
  std::vector<std::string> journal;
  std::vector<Spell*> announced;
  // Starts at a count no test produces, so a 0 proves that the hide event arrived while no
  // projectile existed.
  std::size_t projectilesAtHide = 99;
  engine::World* world = nullptr;

  explicit CastProbe(engine::World& w) : world(&w) {
    subscriptions.subscribe<&CastProbe::shown>(GameAction::EnemyInRangeToShowCounterSpell, this);
    subscriptions.subscribe<&CastProbe::hide>(GameAction::EnemyCounterSpellShouldDisappear, this);
    subscriptions.subscribe<&CastProbe::fail>(GameAction::FailSpellCasted, this);
    subscriptions.subscribe<&CastProbe::barrier>(GameAction::PlayerBarrierStatusChanged, this);
  }
  // The channels are bound to this object's address, so a copy would not receive the events
  // itself.
  CastProbe(const CastProbe&) = delete;
  CastProbe& operator=(const CastProbe&) = delete;

 private:
  void shown(Spell* spell) { announced.push_back(spell); }
  void hide() {
    journal.push_back("EnemyCounterSpellShouldDisappear");
    // Counts at the moment of the event; a count taken after the cast could not tell which came
    // first.
    projectilesAtHide = world->findAll<ProjectileManager>().size();
  }
  void fail() { journal.push_back("FailSpellCasted"); }
  void barrier(bool up) { journal.push_back(up ? "BarrierUp" : "BarrierDown"); }
  // Declared last, so it is destroyed first, while the vectors its handlers write to still exist.
  Subscriptions subscriptions;
};

class SpellCasterTest : public PlayFixture {
 protected:
  // The load is here and not in a constructor because a fatal ASSERT returns from its function,
  // which a constructor does not allow. If one fails here, the test body is skipped.
  void SetUp() override {
    ASSERT_TRUE(world.loadScene("Scenes/Caster"));
    caster = world.findFirst<SpellCaster>();
    ASSERT_NE(caster, nullptr);
    near = enemyNamed("Near");
    far = enemyNamed("Far");
  }
  Enemy* enemyNamed(const std::string& name) {
    for (Enemy* e : world.findAll<Enemy>())
      if (e->object().name == name) return e;
    return nullptr;
  }
  // Moves the player at once, but an enemy is chosen only when a frame runs, so step one before
  // relying on ClosestEnemy.
  void playerAtZ(float z) { caster->transform().setPosition({0.0f, 0.0f, z}); }
  // Takes the recogniser's place. The caster answers inside the publish call, so the journal, log
  // and projectiles can be read without stepping a frame.
  void cast(const std::string& name) { DrawActions::SendRecognitionResult.publish(name); }
  std::size_t projectiles() const { return world.findAll<ProjectileManager>().size(); }
  std::vector<std::string> info() const { return logs.texts(engine::LogLevel::Info); }
  static Spell* spell(const std::string& path, engine::World& w) { return w.assets().load<Spell>(path).get(); }

  SpellCaster* caster = nullptr;
  Enemy* near = nullptr;
  Enemy* far = nullptr;
  CastProbe casts{world};
  engine::LogCapture logs;
};

TEST_F(SpellCasterTest, ChoosesTheNearestEnemyAheadOnceWithinRangeAndAnnouncesItOnce) {
  run(3);  // 12 units away: out of range
  EXPECT_FALSE(caster->ClosestEnemy);
  EXPECT_TRUE(casts.announced.empty());
  playerAtZ(2.0f);  // exactly DistanceToCastSpell away
  run(1);
  EXPECT_EQ(caster->ClosestEnemy.get(), near);
  ASSERT_EQ(casts.announced.size(), 1u);
  EXPECT_EQ(casts.announced[0], near->GetCounterSpell());
  // Another enemy comes nearer, or the player runs past: the choice holds while it lives.
  far->transform().setPosition({0.0f, 0.0f, 3.0f});
  // Far is now 1 unit ahead and Near 10, so a caster that chose afresh each frame would switch
  // here.
  run(2);
  playerAtZ(20.0f);
  run(2);
  EXPECT_EQ(caster->ClosestEnemy.get(), near);
  EXPECT_EQ(casts.announced.size(), 1u);
}

TEST_F(SpellCasterTest, ASuccessfulCastHidesTheIconBeforeItsActionsRun) {
  // Near is at z 12, and 12 - 7.75 = 4.25 is exact in binary, which keeps the logged text
  // predictable.
  playerAtZ(7.75f);
  near->transform().setPosition({40.0f, 0.0f, 12.0f});  // far to the side: x does not count
  run(1);
  cast("Fire");
  EXPECT_EQ(info(), (std::vector<std::string>{"[Player]Distance to closest enemy 4.25", "[Player]Can cast Fire"}));
  EXPECT_EQ(casts.journal, (std::vector<std::string>{"EnemyCounterSpellShouldDisappear"}));
  EXPECT_EQ(casts.projectilesAtHide, 0u);
  ASSERT_EQ(projectiles(), 1u);
  auto* bolt = world.findFirst<ProjectileManager>();
  EXPECT_EQ(bolt->TargetEnemy.get(), near);
  EXPECT_TRUE(bolt->IsMoving);
  // No frame has run since the cast, so the bolt is still where it was created, half a unit ahead
  // of the player's z of 7.75.
  EXPECT_EQ(bolt->transform().position(), glm::vec3(0.0f, 1.0f, 8.25f));  // the wand's point
}

struct Refusal {
  const char* spell;
  // Applied after the enemy has been chosen from z 2, so a case can put the player out of range
  // without losing the choice.
  float playerZ;
  // The complete list of Info lines expected; an empty list means that the refusal must be silent.
  std::vector<std::string> lines;
  const char* why;
};

class CastRefusalTest : public SpellCasterTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(CastRefusalTest, LogsItsReasonAndReportsAFailedCast) {
  const Refusal r = GetParam();
  playerAtZ(2.0f);
  run(1);  // the near spider (counter-spell Fire) is chosen
  // No frame follows this move, so the distance in the log shows that range is measured at the
  // cast and not remembered from the choice.
  playerAtZ(r.playerZ);
  cast(r.spell);
  EXPECT_EQ(info(), r.lines) << r.why;
  // A refusal with no log line still publishes FailSpellCasted, and in no case is the icon told to
  // disappear.
  EXPECT_EQ(casts.journal, (std::vector<std::string>{"FailSpellCasted"})) << r.why;
  EXPECT_EQ(projectiles(), 0u) << r.why;
}

// The element is checked before the distance, so Ice logs no distance line. Fire passes that check
// and fails at 12 - 1.5 = 10.5, above the limit of 10. The index in each test name, as in 1_Fire
// and 2_fire, keeps the names unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, CastRefusalTest,
    ::testing::Values(Refusal{"Ice", 2.0f, {"[Player]Cant cast. Bad element"}, "not the chosen enemy's counter-spell"},
                      Refusal{"Fire",
                              1.5f,
                              {"[Player]Distance to closest enemy 10.5", "[Player]Cant. Distance is too long"},
                              "the chosen enemy is too far along z"},
                      Refusal{"fire", 2.0f, {}, "names match case-sensitively: no entry, no log line"},
                      Refusal{"Thunder", 2.0f, {}, "no entry of that name"}),
    [](const auto& c) { return std::to_string(c.index) + "_" + c.param.spell; });

TEST_F(SpellCasterTest, WithNoChosenEnemyEveryCastIsABadElement) {
  // No frame has run, so nothing is chosen yet, and a known spell name is refused just like a
  // wrong one.
  cast("Fire");
  EXPECT_EQ(info(), (std::vector<std::string>{"[Player]Cant cast. Bad element"}));
  EXPECT_EQ(casts.journal, (std::vector<std::string>{"FailSpellCasted"}));
  caster->CastProjectile(world.assets().prefab("Caster/FireBolt"));  // nothing to aim at
  EXPECT_EQ(projectiles(), 0u);
}

TEST_F(SpellCasterTest, OnlyTheFirstEntryOfANameIsTried) {
  playerAtZ(25.0f);  // the far spider, countered by the second "Ice" asset, is chosen
  // Near ends up behind the player, which leaves Far as the only enemy ahead.
  near->transform().setPosition({0.0f, 0.0f, 0.0f});
  run(1);
  ASSERT_EQ(caster->ClosestEnemy.get(), far);
  cast("Ice");
  EXPECT_EQ(info(), (std::vector<std::string>{"[Player]Cant cast. Bad element"}));
  EXPECT_EQ(casts.journal, (std::vector<std::string>{"FailSpellCasted"}));
  // Two assets share the name "Ice". The lookup stops at the first entry, whose spell is not Far's
  // counter-spell, and does not go on to the second.
  EXPECT_NE(spell("Caster/Ice", world), far->GetCounterSpell());
  EXPECT_EQ(spell("Caster/Frost", world)->Name, "Ice");
}

TEST_F(SpellCasterTest, ADeadEnemyStaysChosenUntilItsObjectIsGone) {
  playerAtZ(5.0f);
  run(1);
  ASSERT_TRUE(near->OnHitByProjectile(SpellElement::FIRE));
  run(2);  // the far one is out of range: nobody takes the dead one's place
  EXPECT_EQ(caster->ClosestEnemy.get(), near);
  cast("Fire");
  cast("Fire");
  // Both casts launch: neither the target's death nor a bolt already in flight blocks a cast.
  EXPECT_EQ(projectiles(), 2u);
  world.destroy(near->object());
  run(1);
  // Drops the lines of the two accepted casts, so that info() holds only what the last one logs.
  logs.clear();
  cast("Fire");
  EXPECT_EQ(info(), (std::vector<std::string>{"[Player]Cant cast. Bad element"}));
}

TEST_F(SpellCasterTest, TheDefenceSpellRaisesTheBarrier) {
  auto* shield = world.findFirst<BarrierManager>();
  playerAtZ(2.0f);
  run(1);
  // Swapped after Near was chosen: the cast compares with the enemy's present counter-spell, not
  // the one announced.
  near->CounterSpell = world.assets().load<Spell>("Caster/Shield");
  cast("Shield");
  EXPECT_TRUE(shield->IsBarrierActivated);
  EXPECT_EQ(casts.journal, (std::vector<std::string>{"EnemyCounterSpellShouldDisappear", "BarrierUp"}));
}

TEST_F(SpellCasterTest, ADisabledCasterIgnoresRecognisedNames) {
  playerAtZ(2.0f);
  run(1);
  caster->setEnabled(false);
  cast("Fire");
  // An unknown name would normally publish FailSpellCasted, so the empty journal shows that the
  // name was not handled at all.
  cast("Nothing");
  EXPECT_TRUE(casts.journal.empty());
  EXPECT_TRUE(info().empty());
  caster->setEnabled(true);
  // The choice made before disabling is still there, so the cast works without another frame.
  cast("Fire");
  EXPECT_EQ(projectiles(), 1u);
}

TEST_F(SpellCasterTest, TheWandSparksWhileDrawingAndSpotsSwitchCastingAllowed) {
  auto* wand = caster->WandParticles.get();
  ASSERT_NE(wand, nullptr);
  run(1);
  GameAction::DrawingSpellStarted.publish();
  EXPECT_TRUE(wand->isEmitting());
  GameAction::DrawingSpellEnded.publish();
  EXPECT_FALSE(wand->isEmitting());

  EXPECT_TRUE(caster->IsCastingAllowed);
  GameAction::PlayerExitedSpot.publish(nullptr);
  EXPECT_FALSE(caster->IsCastingAllowed);
  GameAction::PlayerEnteredSpotRadius.publish(nullptr);
  EXPECT_TRUE(caster->IsCastingAllowed);
}

TEST_F(SpellCasterTest, SetupSpellDataRebuildsTheEntriesFromTheCatalogue) {
  caster->SetupSpellData();
  ASSERT_EQ(caster->SpellDataContainer.size(), 3u);
  EXPECT_EQ(caster->SpellDataContainer[0].Spell->Name, "Fire");
  EXPECT_EQ(caster->SpellDataContainer[2].Spell->Name, "Shield");
  // Rebuilt entries have no actions. The scene's Fire entry launched a bolt before this call, so
  // running it on a wired scene discards that wiring.
  EXPECT_EQ(caster->SpellDataContainer[0].spellUseEvent.size(), 0u);
}

TEST_F(SpellCasterTest, ATemplateWithoutAProjectileManagerIsReportedAndRemoved) {
  playerAtZ(2.0f);
  run(1);
  const std::size_t before = world.liveObjectCount();
  caster->CastProjectile(world.assets().prefab("Caster/Dud"));
  // The instance made from the template is gone after this frame, which brings the object count
  // back to its earlier value.
  run(1);
  EXPECT_EQ(world.liveObjectCount(), before);
  EXPECT_EQ(logs.texts(engine::LogLevel::Error),
            (std::vector<std::string>{"[Player]Projectile template Caster/Dud has no ProjectileManager"}));
}

TEST(SpellCasterScene, WithoutAnEnemiesContainerNoEnemyIsEverChosen) {
  // This test does not use the fixture, so it must register the types itself before the scene file
  // can create them.
  registerGameTypes();
  engine::World world{std::string(SPELLSTRIDE_TEST_DATA_DIR) + "/play"};
  ASSERT_TRUE(world.loadScene("Scenes/Caster"));
  // Removed before the first frame, so the caster has no container to find when it starts.
  world.destroy(world.findFirst<EnemiesContainer>()->object());
  engine::LogCapture logs;
  for (int i = 0; i < 3; ++i) world.step(kDt);
  // Near is now 7 units ahead, well within range; only the missing container prevents a choice.
  world.findFirst<SpellCaster>()->transform().setPosition({0.0f, 0.0f, 5.0f});
  world.step(kDt);
  DrawActions::SendRecognitionResult.publish("Fire");
  EXPECT_EQ(logs.texts(engine::LogLevel::Info), (std::vector<std::string>{"[Player]Cant cast. Bad element"}));
}

}  // namespace
}  // namespace player_test
