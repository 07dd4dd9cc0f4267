// Hook order, activation, destruction and handles.
#include "engine/core/reflect_json.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks when a World calls component hooks and what its look-ups and handles return as objects
// are created, switched off, destroyed or replaced by another scene. Recorder components append
// "tag.hook" to this one shared list, and the tests compare the whole list, so a missing, extra or
// misplaced call fails. Creation hooks run as soon as a component is added to an active object,
// while start and the frame hooks wait for world.step. Many tests therefore clear the list after
// their setup, to judge only what follows.
std::vector<std::string> journal;

// Writes down its hooks under its tag. The tag is "?" until someone sets it, so an entry with "?"
// shows that the hook ran before the assignment.
class Recorder : public engine::Component {
 public:
  std::string tag = "?";
  void onAwake() override { journal.push_back(tag + ".awake"); }
  void onEnable() override { journal.push_back(tag + ".enable"); }
  void onStart() override { journal.push_back(tag + ".start"); }
  void onUpdate() override { journal.push_back(tag + ".update"); }
  void onDisable() override { journal.push_back(tag + ".disable"); }
  void onDestroy() override { journal.push_back(tag + ".destroy"); }
  void onAppPause(bool paused) override { journal.push_back(tag + (paused ? ".pause" : ".resume")); }
  // Lets scene files set the tag, which is how the recorders loaded from JSON come to be called
  // "a" and "b".
  static void reflect(engine::Fields<Recorder>& f) { f.field("tag", &Recorder::tag); }
};

// A late step that comes from the base class only, and a component with no frame hook.
class LateBase : public engine::Component {
 public:
  std::string tag = "?";
  void onLateUpdate() override { journal.push_back(tag + ".late"); }
};
// Overrides nothing itself, so the hook detection has to see an override inherited from a base.
class LateViaBase : public LateBase {};
class Idle : public engine::Component {};

// Checked at compile time: the mask covers only hooks called frame by frame, so Recorder shows
// Update alone although it overrides awake, start and others as well.
static_assert(engine::frameHooksOf<Idle>() == 0);
static_assert(engine::frameHooksOf<LateViaBase>() == engine::frameHookBit(engine::FrameHook::LateUpdate));
static_assert(engine::frameHooksOf<Recorder>() == engine::frameHookBit(engine::FrameHook::Update));

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list outlives each test, so entries left by the one before must go first.
    journal.clear();
    // The name by which scene files ask for this type; it must be known before a scene is loaded.
    engine::types().component<Recorder>("Recorder");
  }
  engine::World world{SPELLSTRIDE_TEST_DATA_DIR};
};

// On an active object awake and enable have already run when the tag is set, so they are recorded
// as "?.awake" and "?.enable"; only later hooks carry the given tag. On an inactive object no hook
// has run yet and all of them will carry it.
Recorder& addRecorder(engine::Object& o, const std::string& tag) {
  auto& r = o.addComponent<Recorder>();
  r.tag = tag;
  return r;
}

TEST_F(LifecycleTest, SceneLoadRunsEveryCreationHookBeforeAnyStart) {
  ASSERT_TRUE(world.loadScene("Scenes/TwoRecorders.json"));
  // The tags are already in place at awake, so a scene's fields are filled in before its hooks
  // run.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable"}));
  world.step(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable", "a.start", "b.start",
                                               "a.update", "b.update"}));
}

TEST_F(LifecycleTest, AddingToAnActiveObjectRunsCreationAndEnableAtOnce) {
  auto& o = world.createObject("O");
  o.addComponent<Recorder>();  // tag assigned after the hooks ran
  EXPECT_EQ(journal, (std::vector<std::string>{"?.awake", "?.enable"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivationAndDisabledOnesGetNoUpdates) {
  auto& parent = world.createObject("P");
  parent.setActive(false);
  auto& child = world.createObject("C", &parent);
  // The child itself is active, but its inactive parent holds back even awake.
  auto& r = addRecorder(child, "?");
  r.tag = "c";
  world.step(0.02f);
  EXPECT_TRUE(journal.empty());
  parent.setActive(true);
  world.step(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"c.awake", "c.enable", "c.start", "c.update"}));
  journal.clear();
  r.setEnabled(false);
  world.step(0.02f);
  // Disabling is reported once, and the step after it adds no update.
  EXPECT_EQ(journal, (std::vector<std::string>{"c.disable"}));
}

TEST_F(LifecycleTest, FrameHooksReachTheTypesThatOverrideThemInCreationOrder) {
  auto& o = world.createObject("O");
  addRecorder(o, "a");
  o.addComponent<Idle>();
  o.addComponent<LateViaBase>().tag = "b";
  addRecorder(world.createObject("P"), "c");
  world.step(0.02f);
  // All starts come before the first update, and all updates before the late step, although "b"
  // was added before "c". Idle and LateViaBase leave no creation entries because they do not
  // record those hooks.
  EXPECT_EQ(journal, (std::vector<std::string>{"?.awake", "?.enable", "?.awake", "?.enable", "a.start", "c.start",
                                               "a.update", "c.update", "b.late"}));
}

TEST_F(LifecycleTest, HandlesReadNoneFromDestructionOnAndHooksStop) {
  auto& o = world.createObject("O");
  auto& r = addRecorder(o, "x");
  engine::Ref<Recorder> handle = r.ref<Recorder>();
  engine::Ref<engine::Object> objectHandle = o.ref();
  auto& child = world.createObject("Child", &o);
  engine::Ref<engine::Object> childHandle = child.ref();
  world.step(0.02f);
  journal.clear();

  world.destroy(o);
  // The handles go empty inside destroy itself, without waiting for the next step, and the child's
  // goes with its parent's.
  EXPECT_FALSE(handle);
  EXPECT_FALSE(objectHandle);
  EXPECT_FALSE(childHandle);
  EXPECT_EQ(journal, (std::vector<std::string>{"x.disable", "x.destroy"}));
  // Following an empty handle throws instead of touching a dead component.
  EXPECT_THROW((void)handle->tag, engine::MissingReference);
  world.step(0.02f);
  // Still the two entries from destroy: a further step adds nothing.
  EXPECT_EQ(journal.size(), 2u);
  EXPECT_EQ(world.liveObjectCount(), 0u);
  EXPECT_EQ(world.findFirst<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, DestroyingDuringUpdateSkipsTheVictimInTheSameFrame) {
  struct Killer : engine::Component {
    engine::Ref<engine::Object> victim;
    void onUpdate() override {
      // Once the victim is gone the handle tests false, so a later frame would not destroy it
      // again.
      if (victim) world().destroy(*victim);
    }
  };
  auto& a = world.createObject("A");
  auto& b = world.createObject("B");
  a.addComponent<Killer>().victim = b.ref();
  addRecorder(b, "b");
  world.step(0.02f);  // start hooks
  // A was created first, so its update runs before B's turn comes. Only updates are counted,
  // because B's start hook may already have run.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.update"), 0);
}

TEST_F(LifecycleTest, FindsComponentsOnChildrenAncestorsAndTheScene) {
  auto& root = world.createObject("Root");
  auto& mid = world.createObject("Mid", &root);
  auto& leafA = world.createObject("LeafA", &mid);
  auto& leafB = world.createObject("LeafB", &mid);
  // The second leaf gets its recorder first, so the order {a, b} expected below can only come from
  // walking the tree and not from the order of attaching.
  auto& b = addRecorder(leafB, "b");
  auto& a = addRecorder(leafA, "a");
  EXPECT_EQ(root.getComponentInChildren<Recorder>(), &a);  // depth first, siblings in order
  EXPECT_EQ(root.getComponentsInChildren<Recorder>(), (std::vector<Recorder*>{&a, &b}));
  // The search upwards begins at the object itself, not at its parent.
  EXPECT_EQ(leafA.getComponentInParent<Recorder>(), &a);
  EXPECT_EQ(mid.getComponentInParent<Recorder>(), nullptr);
  leafA.setActive(false);
  EXPECT_EQ(root.getComponentInChildren<Recorder>(), &b);
  // Passing true includes inactive objects.
  EXPECT_EQ(root.getComponentInChildren<Recorder>(true), &a);
  EXPECT_EQ(world.findAll<Recorder>(), (std::vector<Recorder*>{&b}));
  // An inactive parent hides the active leaf below it, asked from above it or from the leaf.
  leafA.setActive(true);
  mid.setActive(false);
  EXPECT_EQ(root.getComponentsInChildren<Recorder>(), std::vector<Recorder*>{});
  EXPECT_EQ(leafB.getComponentsInChildren<Recorder>(), std::vector<Recorder*>{});
  EXPECT_EQ(root.getComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{&a, &b}));
  mid.setActive(true);
  world.destroy(leafA);
  EXPECT_EQ(root.getComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{&b}));
}

// The scene-wide look-ups keep an index per type; what they return must not depend on when the
// index was built: attach order, derived types found by a base query, destroyed ones gone at once.
TEST_F(LifecycleTest, SceneLookUpsFollowAttachOrderWithDerivedTypesAndDestruction) {
  struct Tagged {
    virtual ~Tagged() = default;
  };
  struct Special : Recorder, Tagged {
    // Hides the reflect inherited from Recorder, which takes Fields<Recorder> and not
    // Fields<Special>.
    static void reflect(engine::Fields<Special>&) {}
  };
  auto& early = world.createObject("Early");
  auto& late = world.createObject("Late");
  // The object created second gets its recorder first, so that attach order and object order
  // differ.
  auto& a = addRecorder(late, "a");
  EXPECT_EQ(world.findAll<Recorder>(), (std::vector<Recorder*>{&a}));  // the index exists from here on
  auto& s = early.addComponent<Special>();                             // a type first seen after it
  auto& b = addRecorder(early, "b");
  EXPECT_EQ(world.findAll<Recorder>(), (std::vector<Recorder*>{&a, &s, &b}));  // attach order, not object order
  EXPECT_EQ(world.findAll<Special>(), (std::vector<Special*>{&s}));
  EXPECT_EQ(world.findFirst<Tagged>(), static_cast<Tagged*>(&s));  // an interface that is no component
  EXPECT_EQ(early.getComponent<Recorder>(), &s);
  EXPECT_EQ(early.getComponents<Recorder>(), (std::vector<Recorder*>{&s, &b}));

  // Only the component is destroyed; its object lives on, and the next recorder on it becomes the
  // first one found.
  world.destroy(s);
  EXPECT_EQ(world.findAll<Recorder>(), (std::vector<Recorder*>{&a, &b}));  // before the frame's end
  EXPECT_EQ(world.findFirst<Tagged>(), nullptr);
  EXPECT_EQ(early.getComponent<Recorder>(), &b);
  world.step(0.02f);
  auto& t = late.addComponent<Special>();
  EXPECT_EQ(world.findAll<Recorder>(), (std::vector<Recorder*>{&a, &b, &t}));
  // Both "a" and the new Special sit on this object, so only "b" is left to find.
  late.setActive(false);
  EXPECT_EQ(world.findAll<Recorder>(), (std::vector<Recorder*>{&b}));
  EXPECT_EQ(world.findFirst<Special>(), nullptr);
}

// A window can be minimised and restored before the first frame; the app heard it all the same.
TEST_F(LifecycleTest, PauseAndResumeReachEnabledComponentsEvenBeforeTheirFirstFrame) {
  auto& o = world.createObject("O");
  addRecorder(o, "a");
  addRecorder(o, "off").setEnabled(false);
  // Drops the creation entries and the disable of "off", leaving only what pausing adds.
  journal.clear();
  world.pause(true);
  world.pause(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.pause", "a.resume"}));
  journal.clear();
  world.step(0.02f);
  world.pause(false);
  // The world was not paused at this point, yet the resume is still delivered: the call is passed
  // on whether or not the state changes.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "a.update", "a.resume"}));
}

TEST_F(LifecycleTest, WorldPoseFollowsTheParentChain) {
  auto& parent = world.createObject("P");
  parent.transform().setLocalPosition({1, 2, 3});
  parent.transform().setLocalScale({2, 2, 2});
  auto& child = world.createObject("C", &parent);
  child.transform().setLocalPosition({1, 0, 0});
  // The parent's scale applies to the child's offset before its position is added: 1 + 2 * 1 = 3
  // in x.
  EXPECT_EQ(child.transform().position(), glm::vec3(3, 2, 3));
  child.transform().setPosition({0, 0, 0});
  // Setting a world position solves for the local one: (0 - 1) / 2 = -0.5 in x.
  EXPECT_NEAR(child.transform().localPosition().x, -0.5f, 1e-6f);
  // Leaving the parent keeps the world position; if the local values were kept, the child would
  // jump to (-0.5, -1, -1.5).
  child.transform().setParent(nullptr);
  EXPECT_NEAR(glm::length(child.transform().position()), 0.0f, 1e-6f);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveASceneChange) {
  ASSERT_TRUE(world.loadScene("Scenes/TwoRecorders.json"));
  auto& keeper = world.createObject("Keeper");
  addRecorder(keeper, "k");
  world.makePersistent(keeper);
  journal.clear();
  ASSERT_TRUE(world.loadScene("TwoRecorders"));  // by name
  EXPECT_EQ(world.activeSceneName(), "TwoRecorders");
  EXPECT_NE(world.findObject("Keeper"), nullptr);
  // The old scene is taken down completely before the new one wakes. "k" does not appear at all: a
  // persistent object is neither disabled nor enabled again by the change.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.disable", "a.destroy", "b.disable", "b.destroy", "a.awake",
                                               "a.enable", "b.awake", "b.enable"}));
}

TEST_F(LifecycleTest, SceneRequestedInAFrameLoadsAtItsEnd) {
  ASSERT_TRUE(world.loadScene("Scenes/TwoRecorders.json"));
  world.requestSceneLoad("Scenes/Prefabbed.json");
  // The request alone changes nothing until a step has run.
  EXPECT_EQ(world.activeSceneName(), "TwoRecorders");
  world.step(0.02f);
  EXPECT_EQ(world.activeSceneName(), "Prefabbed");
}

TEST_F(LifecycleTest, HookFailuresAreLoggedAndTheFrameGoesOn) {
  struct Thrower : engine::Component {
    void onUpdate() override { throw std::runtime_error("disk on fire"); }
  };
  engine::LogCapture log;
  world.createObject("Bad").addComponent<Thrower>();
  // Created after the failing object, so its update is still to come when the exception is thrown.
  addRecorder(world.createObject("Good"), "g");
  world.step(0.02f);
  EXPECT_TRUE(log.contains("on 'Bad': disk on fire"));
  EXPECT_NE(std::find(journal.begin(), journal.end(), "g.update"), journal.end());
}

}  // namespace

namespace {

TEST_F(LifecycleTest, LoadingASceneFromAHookWaitsForTheFrameEnd) {
  // Static because the member functions of a local struct cannot use the automatic variables of
  // the function around it.
  static bool aliveAfterRequest = false;
  struct Loader : engine::Component {
    void onUpdate() override {
      // Calls loadScene directly, not requestSceneLoad; inside a hook the world must put it off by
      // itself, or this component would be destroyed while its own update is still running.
      world().loadScene("TwoRecorders");
      aliveAfterRequest = alive() && object().alive();
    }
  };
  world.createObject("Loader").addComponent<Loader>();
  world.step(0.02f);
  EXPECT_TRUE(aliveAfterRequest);
  EXPECT_EQ(world.activeSceneName(), "TwoRecorders");
  EXPECT_EQ(world.findObject("Loader"), nullptr);
}

}  // namespace
