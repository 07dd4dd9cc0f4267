// Encounters: the closest-enemy search, the spot's entry and exit, and the pedestal's dressing
// and breaking.
#include "../combat/play_fixture.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/enemies/EnemiesContainer.h"
#include "spellstride/enemies/EnemySpot.h"
#include "spellstride/enemies/Pedestal.h"

#include <glm/geometric.hpp>

#include <limits>
#include <utility>

namespace play_test {
namespace {

// Puts enemies, a trigger area and a pedestal into small scenes and checks which enemy is chosen,
// when the area publishes the player's coming and going, and how the pedestal changes its parts.
// Scenes are assembled inside build(); the tests then call a component directly, or move objects
// and step frames() so that the triggers react. The fixtures keep raw pointers into the world,
// usable only while those objects exist. Infinity serves as the default range because the range
// bound is strict and every finite distance lies below it.
constexpr float kAnyRange = std::numeric_limits<float>::infinity();

class EncounterTest : public PlayTest {
 protected:
  // Enemies named by position under one container, in the given (hierarchy) order.
  void lineUp(const std::vector<std::pair<std::string, glm::vec3>>& placed) {
    build([&] {
      playerObject = &makePlayer(0.0f);
      auto& root = at("Enemies", {});
      for (const auto& [name, position] : placed)
        makeEnemy(EnemyType::TROLL, position, spell(SpellElement::FIRE), &root, name);
      // Added after the enemies because the container takes its list once, when it is created.
      container = &root.addComponent<EnemiesContainer>();
    });
  }
  std::string closest(bool onlyZ = true, float range = kAnyRange) {
    Enemy* e = container->GetClosestEnemy(playerObject->transform(), onlyZ, range);
    return e ? e->object().name : "none";
  }
  // The name must belong to an existing object with an Enemy on it, which no longer holds once the
  // object has been destroyed.
  Enemy& named(const std::string& name) { return *world.findObject(name)->getComponent<Enemy>(); }

  engine::Object* playerObject = nullptr;
  EnemiesContainer* container = nullptr;
};

TEST_F(EncounterTest, TheClosestLivingEnemyStrictlyAhead) {
  // The player stands at z = 0, so Behind and Level are not ahead. Side and Near tie at 4 along z,
  // but Side is also 10 to the side, about 10.8 away in a straight line, so the two distance modes
  // give different answers.
  lineUp({{"Behind", {0, 0, -1}}, {"Level", {9, 0, 0}}, {"Side", {10, 0, 4}}, {"Near", {0, 0, 4}}, {"Far", {0, 0, 9}}});
  EXPECT_EQ(container->Enemies.size(), 5u);
  EXPECT_EQ(closest(), "Side") << "a tie in z goes to the first in hierarchy order";
  EXPECT_EQ(closest(false), "Near") << "straight-line distance without onlyZ";
  EXPECT_EQ(closest(true, 4.0f), "none") << "the range bound is strict";
  EXPECT_EQ(closest(true, 4.01f), "Side");

  // The status is read during each search, so marking an enemy dead takes effect at once, without
  // a frame in between.
  named("Side").Status = EnemyStatus::DEAD;
  EXPECT_EQ(closest(), "Near");
  world.destroy(named("Near").object());
  frames(1);
  EXPECT_EQ(closest(), "Far") << "a destroyed enemy is skipped";
  named("Far").Status = EnemyStatus::DEAD;
  EXPECT_EQ(closest(), "none") << "the rest is dead, level with the player or behind it";
}

TEST_F(EncounterTest, TheListIsTakenDepthFirstOnCreation) {
  build([&] {
    playerObject = &makePlayer(0.0f);
    auto& root = at("Enemies", {});
    auto& group = at("Group", {}, &root);
    makeEnemy(EnemyType::TROLL, {0, 0, 5}, spell(SpellElement::FIRE), &group, "Inner");
    makeEnemy(EnemyType::TROLL, {0, 0, 5}, spell(SpellElement::FIRE), &root, "Outer");
    container = &root.addComponent<EnemiesContainer>();
  });
  // Late would be the closest at z = 1, so any other answer shows that it is not listed. Inner and
  // Outer tie at 5, and a breadth-first walk would have met Outer first, since Inner sits one
  // level deeper.
  makeEnemy(EnemyType::TROLL, {0, 0, 1}, spell(SpellElement::FIRE), world.findObject("Enemies"), "Late");
  EXPECT_EQ(closest(), "Inner") << "an enemy made after the container is never listed";
}

// Keeps both kinds of event in one list so that their order is checked too. It subscribes its own
// address, so an instance must stay where it was made and not be copied or moved.
struct SpotLog {
  std::vector<std::pair<std::string, EnemySpot*>> events;
  SpotLog() {
    subscriptions.subscribe<&SpotLog::entered>(GameAction::PlayerEnteredSpotRadius, this);
    subscriptions.subscribe<&SpotLog::exited>(GameAction::PlayerExitedSpot, this);
  }
  void entered(EnemySpot* s) { events.emplace_back("entered", s); }
  void exited(EnemySpot* s) { events.emplace_back("exited", s); }
  // Declared last, so it is destroyed before the list that the handlers write to.
  Subscriptions subscriptions;
};

TEST_F(EncounterTest, ASpotAnnouncesThePlayerOnlyEnteringAndLeaving) {
  SpotLog log;
  EnemySpot* spot = nullptr;
  engine::Object* crate = nullptr;
  build([&] {
    playerObject = &makePlayer(0.0f);
    auto& area = at("Spot", {0.0f, 1.0f, 10.0f});
    auto& volume = area.addComponent<engine::SphereCollider>();
    volume.isTrigger = true;
    volume.radius = 3.0f;
    spot = &area.addComponent<EnemySpot>();
    spot->PlayerLayerMask = layers(kPlayerLayer);
    spot->SpellInSequence = {spell(SpellElement::FIRE), spell(SpellElement::ICE)};
    crate = &at("Crate", {0.0f, 1.0f, 30.0f}, nullptr, kOtherLayer);
    crate->addComponent<engine::SphereCollider>();
    crate->addComponent<engine::Rigidbody>().isKinematic = true;
  });
  // Compares addresses: the getter hands out the spot's own list, not a copy of it.
  EXPECT_EQ(&spot->GetSequenceList(), &spot->SpellInSequence);
  // The crate goes to the centre of the area and stays there. Its layer is not in the mask, so it
  // adds no event, neither now nor during the player's visit.
  crate->transform().setPosition({0.0f, 1.0f, 10.0f});
  frames(2);
  EXPECT_TRUE(log.events.empty());
  // The area reaches from z = 7 to 13 with its radius of 3. The player at 9 is inside, and at 20
  // is 7 beyond the far edge.
  playerObject->transform().setPosition({0.0f, 1.0f, 9.0f});
  frames(2);
  playerObject->transform().setPosition({0.0f, 1.0f, 20.0f});
  frames(2);
  EXPECT_EQ(log.events, (std::vector<std::pair<std::string, EnemySpot*>>{{"entered", spot}, {"exited", spot}}));
}

class PedestalTest : public PlayTest {
 protected:
  void SetUp() override {
    build([&] {
      makePlayer(0.0f);
      auto& stand = at("Pedestal", {4.0f, 0.0f, 20.0f});
      pedestal = &stand.addComponent<Pedestal>();
      snap = &at("Snap", {4.0f, 2.0f, 20.0f}, &stand);
      image = &at("Picture", {}, &stand).addComponent<engine::Image>();
      model = &at("Model", {}, &stand).addComponent<engine::MeshRenderer>();
      model->sharedMaterials = {material(), material()};
      enemy = &makeEnemy(EnemyType::TROLL, {0.0f, 0.0f, 30.0f}, spell(SpellElement::ICE), nullptr, "Troll");
      enemy->transform().setEulerAngles({0.0f, 90.0f, 0.0f});
      enemy->transform().setLocalScale(glm::vec3(3.0f));
      pedestal->EnemyAttached = enemy->ref<Enemy>();
      pedestal->EnemySnapTransform = snap->ref();
      pedestal->CounterSpellImage = image->ref<engine::Image>();
      pedestal->ModelMeshRenderer = model->ref<engine::MeshRenderer>();
      pedestal->IndexOfTopOfPedestalMaterial = 1;
    });
  }
  static std::shared_ptr<engine::Material> material() { return std::make_shared<engine::Material>(); }
  void addRow(SpellElement element) {
    pedestal->EnemyCounterSpellSprites.push_back({element, std::make_shared<engine::Sprite>(), material()});
  }

  Pedestal* pedestal = nullptr;
  engine::Object* snap = nullptr;
  engine::Image* image = nullptr;
  engine::MeshRenderer* model = nullptr;
  Enemy* enemy = nullptr;
};

TEST_F(PedestalTest, DressesForTheEnemysElementAndSnapsTheEnemy) {
  addRow(SpellElement::FIRE);
  addRow(SpellElement::ICE);
  const auto rotation = enemy->transform().rotation();
  const auto authored = model->sharedMaterials;
  pedestal->SetupAttachedEnemy();
  EXPECT_EQ(enemy->object().parent(), snap);
  EXPECT_EQ(enemy->transform().position(), glm::vec3(4.0f, 2.0f, 20.0f));
  EXPECT_NEAR(glm::dot(enemy->transform().rotation(), rotation), 1.0f, 1e-5f) << "rotation kept";
  EXPECT_EQ(enemy->transform().localScale(), glm::vec3(3.0f));
  EXPECT_EQ(image->sprite, pedestal->EnemyCounterSpellSprites[1].SpellSprite);
  EXPECT_EQ(model->sharedMaterials[0], authored[0]);
  EXPECT_EQ(model->sharedMaterials[1], pedestal->EnemyCounterSpellSprites[1].TopOfPedestalMaterial);
}

TEST_F(PedestalTest, WithoutARowOnlyTheSnapHappens) {
  // The only row is for FIRE while the enemy is ICE, so the search finds nothing.
  addRow(SpellElement::FIRE);
  const auto authored = model->sharedMaterials;
  pedestal->SetupAttachedEnemy();
  EXPECT_EQ(enemy->object().parent(), snap);
  EXPECT_EQ(image->sprite, nullptr);
  EXPECT_EQ(model->sharedMaterials, authored);
}

TEST_F(PedestalTest, AMaterialSlotOutsideTheModelIsReportedAndNothingWritten) {
  addRow(SpellElement::ICE);
  // The model has two materials in slots 0 and 1, which makes 2 the first index past the end.
  pedestal->IndexOfTopOfPedestalMaterial = 2;
  const auto authored = model->sharedMaterials;
  pedestal->SetupAttachedEnemy();
  EXPECT_EQ(model->sharedMaterials, authored);
  EXPECT_TRUE(logs.contains("[Pedestal]IndexOfTopOfPedestalMaterial 2 is outside the model's 2 materials"));
  EXPECT_EQ(image->sprite, pedestal->EnemyCounterSpellSprites[0].SpellSprite) << "the picture still changes";
}

TEST_F(PedestalTest, BreakingIsRepeatableAndExplodesWithTheDefaults) {
  std::vector<engine::Rigidbody*> pieces;
  build([&] {
    pedestal->MainModelMeshRenderer = model->ref<engine::MeshRenderer>();
    pedestal->FracturedParts_CenterOfExplosion = at("Centre", {4.0f, 0.0f, 20.0f}, &pedestal->object()).ref();
    // With a radius of 5 around the centre, the pieces at 1 and 4 lie inside the blast and the one
    // at 6 outside it.
    for (float offset : {1.0f, 4.0f, 6.0f}) {
      auto& body = at("Piece", {4.0f + offset, 0.0f, 20.0f}, &pedestal->object()).addComponent<engine::Rigidbody>();
      // A kinematic body does not respond to forces, so the movement checked below also shows that
      // breaking released the pieces. Gravity is off to keep it out of their velocities.
      body.isKinematic = true;
      body.useGravity = false;
      pedestal->FracturedParts.push_back(body.ref<engine::Rigidbody>());
      pieces.push_back(&body);
    }
  });
  EXPECT_EQ(pedestal->FracturedParts_ExplosionForce, 50.0f);
  EXPECT_EQ(pedestal->FracturedParts_ExplosionRadius, 5.0f);
  pedestal->DefractureWall();
  frames(1);
  EXPECT_FALSE(model->object().activeSelf());
  EXPECT_GT(pieces[0]->velocity.x, pieces[1]->velocity.x) << "falls off with distance";
  EXPECT_GT(pieces[1]->velocity.x, 0.0f);
  EXPECT_EQ(pieces[2]->velocity, glm::vec3(0.0f)) << "beyond the radius, and no random push by default";
  const float once = pieces[0]->velocity.x;
  pedestal->DefractureWall();
  frames(1);
  // The piece has drifted slightly outwards since the first push, and the force falls off with
  // distance. The second push is therefore a little weaker, and 1.9 times the first speed is asked
  // for instead of twice.
  EXPECT_GT(pieces[0]->velocity.x, 1.9f * once) << "pushed again";
}

}  // namespace
}  // namespace play_test
