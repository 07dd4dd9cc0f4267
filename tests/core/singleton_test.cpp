// Single-instance services: created, found, duplicated, and after destruction.
#include "spellstride/shell/Singleton.h"
#include "engine/core/type_registry.h"

#include <gtest/gtest.h>

namespace {

// Counts its own onAwake calls, so a test can tell whether the creation hook had run by the time
// instance() returned.
class Registry : public Singleton<Registry> {
 public:
  int awakenings = 0;
  void onAwake() override { ++awakenings; }
};

class Catalogue : public Singleton<Catalogue> {};

// Each test gets a new fixture, and so a new world to look for instances in. The log is declared
// after the world, so capture begins once the world is built and ends before it is torn down.
struct SingletonTest : ::testing::Test {
  void SetUp() override {
    engine::types().component<Registry>("Registry");
    engine::types().component<Catalogue>("Catalogue");
  }
  engine::World world{SPELLSTRIDE_TEST_DATA_DIR};
  engine::LogCapture log;
};

TEST_F(SingletonTest, FirstUseCreatesAPersistentObjectThatSurvivesASceneChange) {
  Registry* r = Registry::instance();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->awakenings, 1);  // the creation hook ran before the getter returned
  EXPECT_EQ(r->object().name, "(singleton) Registry");
  EXPECT_TRUE(r->object().persistent());
  // The count is asserted before lines()[0] is read, since indexing an empty list would be
  // undefined.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text,
            "[Singleton] An instance of Registry is needed in the scene, so '(singleton) Registry (Object)' was "
            "created with makePersistent.");
  ASSERT_TRUE(world.loadScene("Scenes/TwoRecorders.json"));
  EXPECT_EQ(Registry::instance(), r);
}

TEST_F(SingletonTest, AnInstanceInTheSceneIsUsedAndLaterCallsLogNothing) {
  auto& holder = world.createObject("Services");
  auto& mine = holder.addComponent<Catalogue>();
  EXPECT_EQ(Catalogue::instance(), &mine);
  // The second call must return the same pointer and add no line; the count of one below covers
  // both calls.
  EXPECT_EQ(Catalogue::instance(), &mine);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "[Singleton] Using instance already created: Services");
  // Being found does not make an object persistent; only the one the getter creates for itself is
  // checked to be so.
  EXPECT_FALSE(holder.persistent());
}

TEST_F(SingletonTest, TwoInstancesLogTheErrorOnceAndTheFirstIsKept) {
  // Creation order matters: "One" comes first, and its component is the one the getter must keep
  // returning.
  auto& first = world.createObject("One").addComponent<Catalogue>();
  world.createObject("Two").addComponent<Catalogue>();
  EXPECT_EQ(Catalogue::instance(), &first);
  EXPECT_EQ(Catalogue::instance(), &first);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text,
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
            "scene might fix it.");
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
}

TEST_F(SingletonTest, AfterDestructionTheGetterReturnsNoneForGood) {
  auto& holder = world.createObject("Services");
  holder.addComponent<Catalogue>();
  ASSERT_NE(Catalogue::instance(), nullptr);
  world.destroy(holder);
  // With a live replacement in the scene, the null below shows that the getter refuses to look
  // again, not that there was nothing to find.
  world.createObject("Again").addComponent<Catalogue>();
  // Drops what the earlier lookup logged, so the count below covers just the call after the
  // destruction.
  log.clear();
  EXPECT_EQ(Catalogue::instance(), nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text,
            "[Singleton] Instance 'Catalogue' already destroyed on application quit. Won't create again - returning "
            "null.");
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
  EXPECT_NE(Registry::instance(), nullptr);  // other types are unaffected
}

// "For good" is for the world: the next one finds, or makes, an instance of its own, and the
// world it came after keeps what it knew.
TEST_F(SingletonTest, EachWorldFindsItsOwnInstanceAndADestroyedOneStaysGoneOnlyInItsWorld) {
  Catalogue* outer = Catalogue::instance();
  ASSERT_NE(outer, nullptr);
  {
    // A newly built world becomes the one instance() works in, while the fixture's world stays
    // alive underneath it.
    engine::World next{SPELLSTRIDE_TEST_DATA_DIR};
    Catalogue* inner = Catalogue::instance();
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(inner, outer);
    EXPECT_EQ(&inner->world(), &next);
    next.destroy(inner->object());
    EXPECT_EQ(Catalogue::instance(), nullptr);
  }
  // Once the inner world has gone out of scope, the getter answers for the fixture's world again,
  // with the pointer it gave before.
  EXPECT_EQ(Catalogue::instance(), outer);
  {
    engine::World later{SPELLSTRIDE_TEST_DATA_DIR};
    EXPECT_NE(Catalogue::instance(), nullptr);  // the destroyed one was the dropped world's
  }
}

}  // namespace
