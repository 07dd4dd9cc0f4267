// An encounter authored as a scene file: type names resolve, empty required references are
// reported at load naming object, component and field, and the wired troll plays its part.
#include "../combat/play_fixture.h"

#include "engine/ui/image.h"
#include "spellstride/enemies/EnemiesContainer.h"

#include <algorithm>

namespace play_test {
namespace {

// Loads an authored encounter and checks both what the loader reports and how the wired objects
// play. SetUp loads the scene before each test, so the log already holds the load warnings when
// the body starts, and a failed load skips the body. The first test reads those warnings, then
// steps a frame for the checks made when an enemy starts. The second fires a real projectile
// prefab at the troll and follows the hit through to its ragdoll.
class SceneFileTest : public PlayTest {
 protected:
  void SetUp() override { ASSERT_TRUE(world.loadScene("Scenes/Encounter")); }
  std::vector<std::string> loadWarnings() const {
    std::vector<std::string> out;
    for (const auto& w : logs.texts(engine::LogLevel::Warning))
      if (w.rfind("LOAD: ", 0) == 0) out.push_back(w);
    return out;
  }
};

TEST_F(SceneFileTest, EmptyRequiredReferencesAreReportedWhereTheyAre) {
  EXPECT_TRUE(logs.texts(engine::LogLevel::Error).empty())
      << ::testing::PrintToString(logs.texts(engine::LogLevel::Error));
  const auto warnings = loadWarnings();
  for (const char* where : {"object 'Barrier', component 'BarrierManager', field 'BarrierParticles'",
                            "object 'Fireball', component 'Enemy', field 'CounterSpellImage'",
                            "object 'Stand', component 'Pedestal', field 'MainModelMeshRenderer'"})
    EXPECT_TRUE(logs.contains(std::string("LOAD: Scenes/Encounter.json: ") + where + ": required reference is not set"))
        << where;
  EXPECT_TRUE(std::none_of(warnings.begin(), warnings.end(), [](const std::string& w) {
    return w.find("'Troll'") != std::string::npos;
  })) << "the prefab troll is fully wired";
  // What a fireball needs depends on its type, and that is checked when the enemy starts, so a
  // frame has to run first.
  frames(1);
  EXPECT_TRUE(
      logs.contains("ENEMY: object 'Fireball', component 'Enemy', field 'FireballParticles': "
                    "required for a FIREBALL but not set"));
}

TEST_F(SceneFileTest, TheWiredTrollReadiesAndFallsToItsCounterSpell) {
  frames(1);
  auto* container = world.findFirst<EnemiesContainer>();
  ASSERT_NE(container, nullptr);
  ASSERT_EQ(container->Enemies.size(), 2u);
  Enemy* troll = container->Enemies[0].get();
  ASSERT_EQ(troll->object().name, "Troll");
  EXPECT_EQ(stateOf(*troll), "Ready") << "within 20 of the player";
  EXPECT_FALSE(troll->CounterSpellImage->enabled()) << "its own badge is hidden";

  // The bolt is placed before SetTargetAndMove, so that its flight starts 1 unit in front of the
  // player's side of the scene and not at the prefab's own position.
  engine::Object* bolt = world.instantiate(*world.assets().prefab("Enemies/IceBolt"));
  ASSERT_NE(bolt, nullptr);
  bolt->transform().setPosition({0.0f, 1.5f, 1.0f});
  bolt->getComponent<ProjectileManager>()->SetTargetAndMove(*troll);
  // Kept before the hit, because the effect is detached from the troll when it dies.
  const auto hit = troll->ParticlesToPlayOnHit;
  frames(40);
  EXPECT_EQ(troll->GetStatus(), EnemyStatus::DEAD);
  EXPECT_FALSE(troll->Animator->enabled());
  for (const char* part : {"Hip", "Head"}) {
    auto* body = world.findObject(part)->getComponent<engine::Rigidbody>();
    EXPECT_FALSE(body->isKinematic) << part;
    // The death push points towards negative z, so both parts must move that way.
    EXPECT_LT(body->velocity.z, 0.0f) << part << " pushed back";
  }
  ASSERT_TRUE(hit);
  EXPECT_TRUE(hit->isPlaying());
  EXPECT_EQ(container->Enemies[1]->GetStatus(), EnemyStatus::ALIVE) << "the fireball needs fire";
}

}  // namespace
}  // namespace play_test
