// Trigger enter and exit: once per entry and exit, also when a side is destroyed or switched
// off, never to a destroyed object, and safe when handlers change the scene mid-delivery.
#include "physics_fixture.h"

#include "engine/core/log.h"

#include <stdexcept>

namespace physics_test {
namespace {

using Journal = std::vector<std::string>;

// Drives trigger overlaps between a fixed box volume and a kinematic sphere, then compares the
// ordered record of calls with an exact list. An entry names the side that hears, then + for enter
// or - for exit, then the side it met, so "Zone-Mover" is the zone hearing the mover leave. Tests
// change a transform, a flag or a component first and step afterwards, since the calls are
// delivered during physics steps. Many clear the journal after the entry so that only later calls
// are compared.
class TriggerTest : public PhysicsTest {
 public:
  // A static trigger volume at the origin and a kinematic sphere waiting outside it.
  void SetUp() override {
    zone = &at("Zone", {0, 0, 0});
    zoneCollider = &box(*zone, {2, 2, 2}, true);
    listen(*zone);
    // With radius 0.5 the sphere reaches only to z = -4.5, so nothing overlaps before a test moves
    // it.
    mover = &at("Mover", {0, 0, -5});
    moverCollider = &sphere(*mover, 0.5f);
    // The Rigidbody from this call makes the sphere the moving side; with it disabled the same
    // overlap stays silent.
    kinematic(*mover);
    listen(*mover);
  }
  // Runs exactly one step, so the entry calls are already in the journal on return.
  void moveInside() {
    mover->transform().setPosition({0, 0, 0});
    steps(1);
  }

  engine::Object* zone = nullptr;
  engine::Object* mover = nullptr;
  engine::BoxCollider* zoneCollider = nullptr;
  engine::SphereCollider* moverCollider = nullptr;
};

TEST_F(TriggerTest, EntersOnceWhileInsideAndExitsOnceOnLeaving) {
  steps(2);
  EXPECT_TRUE(journal.empty());
  moveInside();
  EXPECT_EQ(journal, (Journal{"Zone+Mover", "Mover+Zone"}));
  steps(5);
  // The sphere now spans z = -0.2 to 0.8, so a move within the volume must add no entry.
  mover->transform().setPosition({0, 0, 0.3f});  // still inside
  steps(1);
  EXPECT_EQ(journal.size(), 2u);
  mover->transform().setPosition({0, 0, 5});
  // More steps than the exit needs, so that a repeated exit would show up in the list.
  steps(3);
  EXPECT_EQ(journal, (Journal{"Zone+Mover", "Mover+Zone", "Zone-Mover", "Mover-Zone"}));
  moveInside();
  EXPECT_EQ(journal.size(), 6u);
  EXPECT_EQ(journal.back(), "Mover+Zone");
}

TEST_F(TriggerTest, EveryLiveEnabledComponentOfBothObjectsHearsAndAThrowingOneDoesNotStopThem) {
  auto& thrower = zone->addComponent<TriggerJournal>();
  // Writes into the shared journal, so two "Zone+Mover" entries are expected: one from the
  // listener of SetUp and one from this component, noted before its handler throws.
  thrower.journal = &journal;
  thrower.onEnter = [](engine::Collider&) { throw std::runtime_error("boom"); };
  auto& silenced = listen(*zone);
  silenced.setEnabled(false);
  engine::LogCapture log;
  moveInside();
  EXPECT_EQ(journal, (Journal{"Zone+Mover", "Zone+Mover", "Mover+Zone"}));
  EXPECT_EQ(log.texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(TriggerTest, NeedsATriggerAndAMovingSide) {
  mover->getComponent<engine::Rigidbody>()->setEnabled(false);  // now a static collider
  moveInside();
  EXPECT_TRUE(journal.empty()) << "two static colliders never trigger";

  // The mover already sits at the origin, so from here on only the flag and the body decide
  // whether calls are sent.
  zoneCollider->isTrigger = false;
  mover->getComponent<engine::Rigidbody>()->setEnabled(true);
  steps(2);
  EXPECT_TRUE(journal.empty()) << "two solids touch without trigger calls";

  zoneCollider->isTrigger = true;
  // Nothing has moved since the last step; the flag alone must be enough to start the overlap.
  steps(1);
  EXPECT_EQ(journal, (Journal{"Zone+Mover", "Mover+Zone"}));
}

TEST_F(TriggerTest, GainingOrLosingABodyStartsOrEndsTheOverlapWithoutAnyMove) {
  auto& crate = at("Crate", {0, 0, 0});
  box(crate, {1, 1, 1});
  listen(crate);
  steps(3);
  EXPECT_TRUE(journal.empty());
  auto& body = kinematic(crate);
  steps(1);
  EXPECT_EQ(journal, (Journal{"Zone+Crate", "Crate+Zone"}));
  // Only the body goes. The crate and its collider live on, so both sides hear the exit, unlike
  // the removal cases below where just the survivor does.
  world.destroy(body);
  steps(1);
  EXPECT_EQ(journal, (Journal{"Zone+Crate", "Crate+Zone", "Zone-Crate", "Crate-Zone"}));
}

TEST_F(TriggerTest, MovingUnderABodyWithoutChangingPlaceStartsTheOverlap) {
  auto& crate = at("Crate", {0, 0, 0});
  box(crate, {1, 1, 1});
  listen(crate);
  steps(2);
  // The crate stays at the origin while the mover waits at z = -5. It now counts as part of the
  // mover's body, which turns a static pair into one with a moving side.
  crate.transform().setParent(&mover->transform());
  steps(1);
  EXPECT_EQ(journal, (Journal{"Zone+Crate", "Crate+Zone"}));
}

TEST_F(TriggerTest, ACharacterControllerCountsAsMoving) {
  auto& player = at("Player", {0, 0, -5});
  player.addComponent<engine::CharacterController>();
  listen(player);
  // No Rigidbody is added here: the controller alone carries the player from z = -5 to 0 and
  // counts as the moving side.
  player.getComponent<engine::CharacterController>()->move({0, 0, 5});
  steps(1);
  EXPECT_EQ(journal, (Journal{"Zone+Player", "Player+Zone"}));
}

TEST_F(TriggerTest, PartsOfOneBodyOrOneObjectDoNotTriggerEachOther) {
  auto& limb = at("Limb", {0, 0, -5}, mover);
  sphere(limb, 0.5f, true);
  listen(limb);
  // Box and sphere share the mover's centre, and the box is a trigger, so only their common object
  // keeps the pair silent.
  box(*mover, {1, 1, 1}, true);  // a second collider on the mover itself
  steps(2);
  EXPECT_TRUE(journal.empty());
}

// One way to take a side out of the simulation, with the single entry the other side must then
// hear.
struct Removal {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  // Receives the fixture as an argument because the parameter values are built before any fixture
  // exists.
  std::function<void(TriggerTest&)> apply;
  std::string survivorExit;
};

// GoogleTest finds this by argument-dependent lookup and shows the case name in place of the raw
// bytes of the struct.
void PrintTo(const Removal& r, std::ostream* os) { *os << r.name; }

class TriggerRemovalTest : public TriggerTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(TriggerRemovalTest, SendsOneExitToTheOtherSideOnly) {
  moveInside();
  journal.clear();
  GetParam().apply(*this);
  steps(3);
  EXPECT_EQ(journal, (Journal{GetParam().survivorExit}));
}

INSTANTIATE_TEST_SUITE_P(
    EitherSide, TriggerRemovalTest,
    ::testing::Values(
        Removal{"DestroyMover", [](TriggerTest& f) { f.world.destroy(*f.mover); }, "Zone-Mover"},
        Removal{"DestroyZone", [](TriggerTest& f) { f.world.destroy(*f.zone); }, "Mover-Zone"},
        Removal{"DestroyMoverCollider", [](TriggerTest& f) { f.world.destroy(*f.moverCollider); }, "Zone-Mover"},
        Removal{"DisableMoverCollider", [](TriggerTest& f) { f.moverCollider->setEnabled(false); }, "Zone-Mover"},
        Removal{"DisableZoneCollider", [](TriggerTest& f) { f.zoneCollider->setEnabled(false); }, "Mover-Zone"},
        Removal{"DeactivateMover", [](TriggerTest& f) { f.mover->setActive(false); }, "Zone-Mover"},
        Removal{"DeactivateZone", [](TriggerTest& f) { f.zone->setActive(false); }, "Mover-Zone"}),
    [](const ::testing::TestParamInfo<Removal>& p) { return std::string(p.param.name); });

TEST_F(TriggerTest, ReenablingEntersAgain) {
  moveInside();
  moverCollider->setEnabled(false);
  steps(1);
  moverCollider->setEnabled(true);
  steps(1);
  // The exit in the middle stands alone: the mover's side is switched off at that moment and hears
  // nothing.
  EXPECT_EQ(journal, (Journal{"Zone+Mover", "Mover+Zone", "Zone-Mover", "Zone+Mover", "Mover+Zone"}));
}

TEST_F(TriggerTest, AnExitForAnObjectFreedBeforeTheNextStepStillNamesIt) {
  moveInside();
  journal.clear();
  world.destroy(*mover);
  world.step(0.001f);  // no physics step in this frame; the mover is released at its end
  EXPECT_TRUE(journal.empty());
  // The mover is already released here, yet the zone's listener must still be able to write its
  // name.
  steps(1);
  EXPECT_EQ(journal, (Journal{"Zone-Mover"}));
}

TEST_F(TriggerTest, HandlersMayDestroyOrSwitchOffWhatTheyMeetDuringDelivery) {
  auto& second = at("Second", {0, 0, -5});
  auto& secondCollider = sphere(second, 0.5f);
  kinematic(second);
  listen(second);
  zone->getComponent<TriggerJournal>()->onEnter = [&](engine::Collider& other) {
    if (&other == moverCollider)
      world.destroy(other.object());
    else
      other.setEnabled(false);
  };
  // Placed inside before the mover is, so that both visitors enter in the same step and the zone's
  // handler acts while calls are still due.
  second.transform().setPosition({0, 0, 0});
  moveInside();
  // Neither visitor hears its own entry: each left the simulation before its turn.
  EXPECT_EQ(journal, (Journal{"Zone+Mover", "Zone+Second", "Zone-Mover", "Zone-Second"}));
  EXPECT_FALSE(secondCollider.enabled());
  steps(3);
  EXPECT_EQ(journal.size(), 4u);
}

TEST_F(TriggerTest, ALeavingVolumeExitsBeforeTheNextOneEnters) {
  auto& next = at("Next", {0, 0, 2.5f});
  box(next, {2, 2, 2}, true);
  listen(next);
  moveInside();
  journal.clear();
  // One jump leaves the first volume and enters the second, so both pairs fall into one step and
  // their order can be checked.
  mover->transform().setPosition({0, 0, 2.5f});
  steps(1);
  EXPECT_EQ(journal, (Journal{"Zone-Mover", "Mover-Zone", "Mover+Next", "Next+Mover"}));
}

TEST_F(TriggerTest, ATriggerTurningSolidEndsItsOverlaps) {
  moveInside();
  journal.clear();
  zoneCollider->isTrigger = false;
  steps(1);
  // Both objects stay active and enabled, so each hears the exit although neither moved.
  EXPECT_EQ(journal, (Journal{"Zone-Mover", "Mover-Zone"}));
}

}  // namespace
}  // namespace physics_test
