// Scene, prefab and asset files: references, overrides, events, and every kind of error.
#include "engine/core/event_list.h"
#include "engine/core/log.h"
#include "engine/core/reflect_json.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

#include "../../support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

namespace {

// Loads scenes, prefabs and assets through an engine::World, then checks the objects that result
// and the lines the loaders log. The small types here give the loaders a field of each kind they
// must read: numbers, strings, records, references, lists, assets and events. LoaderTest puts them
// in the shared engine::types() registry, so the fixture's world and the worlds that tests build
// on temporary folders find them by name. Tests read prepared files from the test data folder or
// write their own into a TempDir, and a LogCapture has to exist before the load whose messages it
// should hold.
class Tuning : public engine::Asset {
 public:
  float gravity = 0;
  std::vector<std::string> names;
  static void reflect(engine::Fields<Tuning>& f) {
    f.field("gravity", &Tuning::gravity);
    f.field("names", &Tuning::names);
  }
};

// A plain record, not a component or asset. Linker holds it both singly and in a list, so record
// reading is tested in both places.
struct Limb {
  std::string name;
  int length = 0;
  static void reflect(engine::Fields<Limb>& f) {
    f.field("name", &Limb::name);
    f.field("length", &Limb::length);
  }
};

// The loaders' main subject. An unset other or settings stays null, and bumps is left out of
// reflect on purpose of the checks: no file can set it, so a non-zero count proves that an event
// really called Bump.
class Linker : public engine::Component {
 public:
  float speed = 0;
  engine::Ref<engine::Object> other;
  engine::Ref<Linker> peer;
  std::vector<engine::Ref<engine::Object>> others;
  std::shared_ptr<Tuning> settings;
  std::vector<Limb> limbs;
  Limb hand;
  engine::EventList onHit;
  int bumps = 0;
  void Bump(int amount) { bumps += amount; }
  static void reflect(engine::Fields<Linker>& f) {
    f.field("speed", &Linker::speed);
    f.field("other", &Linker::other);
    // A Required reference that ends up unset is logged, but below the Error level, and the
    // component still loads. Tests that count errors therefore need not give each Linker a peer.
    f.field("peer", &Linker::peer, engine::Required);
    f.field("others", &Linker::others);
    f.field("settings", &Linker::settings);
    f.field("limbs", &Linker::limbs);
    f.field("hand", &Linker::hand);
    f.field("onHit", &Linker::onHit);
    // The string is what an event entry in a file gives as its "op"; the entry's "arg" becomes the
    // int amount.
    f.op("Bump", &Linker::Bump);
  }
};

// Asks for its scene each frame, as the game's level flow does.
class Traveller : public engine::Component {
 public:
  std::string scene;
  // The result is dropped, so a refused scene shows only in the log, and this component asks again
  // on the next update.
  void onUpdate() override { world().loadScene(scene); }
  static void reflect(engine::Fields<Traveller>& f) { f.field("scene", &Traveller::scene); }
};

// The loaders mark what they report as content, which --strict stops at.
bool allContent(const engine::LogCapture& log) {
  // std::all_of is true for an empty range, so without the first test a load that logged nothing
  // would pass as "all content".
  return !log.lines().empty() &&
         std::all_of(log.lines().begin(), log.lines().end(), [](const engine::LogLine& l) { return l.content; });
}

// gtest builds a new fixture for each test, so these registrations are repeated under the same
// names when several tests run in one process. The world member is constructed before SetUp runs,
// which works because the types are needed only once something is loaded.
struct LoaderTest : ::testing::Test {
  void SetUp() override {
    engine::types().component<Linker>("Linker");
    engine::types().component<Traveller>("Traveller");
    engine::types().asset<Tuning>("Tuning");
  }
  engine::World world{SPELLSTRIDE_TEST_DATA_DIR};
};

TEST_F(LoaderTest, ResolvesIdsPrefabOverridesAssetsAndEvents) {
  engine::LogCapture log;
  ASSERT_TRUE(world.loadScene("Scenes/Prefabbed.json"));
  auto* first = world.findObject("First");
  auto* second = world.findObject("Second");
  auto* wiring = world.findObject("Wiring");
  ASSERT_TRUE(first && second && wiring);
  EXPECT_EQ(first->layer, 3);
  EXPECT_EQ(first->transform().position(), glm::vec3(1, 0, 0));
  EXPECT_FLOAT_EQ(first->getComponent<Linker>()->speed, 7.5f);
  EXPECT_EQ(first->getComponent<Linker>()->other.get(), world.findObject("Target"));
  EXPECT_FLOAT_EQ(second->getComponent<Linker>()->speed, 1.0f);

  auto* wire = wiring->getComponent<Linker>();
  // A scene reference can reach inside a prefab instance: this one lands on First's own Body
  // child, not on the Body of another instance. The peer below is typed, so it resolves to
  // Second's Linker component instead of to the object.
  EXPECT_EQ(wire->other.get(), first->findChild("Body"));
  EXPECT_EQ(wire->peer.get(), second->getComponent<Linker>());
  ASSERT_TRUE(wire->settings);
  EXPECT_FLOAT_EQ(wire->settings->gravity, -9.5f);
  // Comparing shared_ptrs compares addresses, so a second asset with equal values would fail here.
  EXPECT_EQ(wire->settings, world.assets().load<Tuning>("Data/Tuning"));  // one instance per path
  ASSERT_EQ(wire->limbs.size(), 1u);
  EXPECT_EQ(wire->limbs[0].length, 2);

  // invoke runs the bound calls before it returns. Second's bumps starts at 0 and Bump adds its
  // argument, so the 3 below is the sum of the amounts that the scene's event passed.
  wire->onHit.invoke();
  EXPECT_EQ(second->getComponent<Linker>()->bumps, 3);
  EXPECT_EQ(world.findObject("Target"), nullptr);  // switched off

  // Only the instances' own required "peer" is missing.
  EXPECT_EQ(log.count("field 'peer': required reference is not set"), 2);
  // Passes although two "peer" lines were just counted, because a missing required reference is
  // not logged as an Error.
  EXPECT_TRUE(log.texts(engine::LogLevel::Error).empty());
}

TEST_F(LoaderTest, OverridesReplaceThePrefabsValuesAndAreReportedInTheScene) {
  // Loading the prefab's list and then the override's used to leave the first load's
  // fix-up pointing into the list the override reallocated, and undid an override to null.
  engine::LogCapture log;
  ASSERT_TRUE(world.loadScene("Scenes/Overrides.json"));
  auto* grown = world.findObject("Grown");
  auto* bad = world.findObject("Bad");
  ASSERT_TRUE(grown && bad);
  const auto* link = grown->getComponent<Linker>();
  auto* target = world.findObject("Target");
  // The override's list stands in place of the prefab's one-by-one: three entries, the repeated
  // Target kept, and the middle one bound to Body inside this same instance. References are
  // resolved after the values are read, so each slot must be checked and not just the size.
  ASSERT_EQ(link->others.size(), 3u);
  EXPECT_EQ(link->others[0].get(), target);
  EXPECT_EQ(link->others[1].get(), grown->findChild("Body"));
  EXPECT_EQ(link->others[2].get(), target);
  // The override sets this reference to null, and it has to stay null once the references have
  // been resolved.
  EXPECT_FALSE(link->other);
  EXPECT_EQ(link->hand.name, "left");  // a record keeps the keys the override leaves out
  EXPECT_EQ(link->hand.length, 5);
  EXPECT_FLOAT_EQ(link->speed, 1.0f);

  // Bad has an override that cannot be read, so this checks that the failure leaves its references
  // working: both still lead to the Body of this instance.
  const auto* kept = bad->getComponent<Linker>();
  ASSERT_EQ(kept->others.size(), 1u);
  EXPECT_EQ(kept->others[0].get(), bad->findChild("Body"));
  EXPECT_EQ(kept->other.get(), bad->findChild("Body"));
  // Compares the full list of errors, so one extra line fails the test. The message names the
  // scene, where the bad override is written, and not the prefab; it calls the object 'Overridden'
  // although findObject knows the instance as 'Bad'.
  EXPECT_EQ(log.texts(engine::LogLevel::Error),
            std::vector<std::string>{"LOAD: Scenes/Overrides.json: object 'Overridden', component 'Linker', field "
                                     "'speed': expected a number, got \"fast\""});
}

TEST_F(LoaderTest, ReportsEachBadValueWithFileObjectComponentAndFieldAndLoadsTheRest) {
  engine::LogCapture log;
  ASSERT_TRUE(world.loadScene("Scenes/Broken.json"));
  // The "LOAD: " in front is left off, since contains looks for a part of a line. The unknown
  // component type further down has no field to name, so its message is spelled out separately.
  const std::string where = "Scenes/Broken.json: object 'Player', component 'Linker', field ";
  EXPECT_TRUE(log.contains(where + "'speed': expected a number, got \"fast\""));
  EXPECT_TRUE(log.contains(where + "'colour': unknown field for type Linker"));
  EXPECT_TRUE(log.contains(where + "'other': no object or component with id 'nobody'"));
  EXPECT_TRUE(log.contains("Scenes/Broken.json: object 'Player', component 'NoSuchThing': unknown component type"));
  EXPECT_FLOAT_EQ(world.findObject("Ok")->getComponent<Linker>()->speed, 2.0f);
  EXPECT_TRUE(allContent(log));
}

TEST_F(LoaderTest, BadEventEntriesAreReportedAtLoadAndTheRestBind) {
  // A "type" that is not text threw out of loadScene when the call was bound.
  engine::LogCapture log;
  ASSERT_TRUE(world.loadScene("Scenes/BadEvent.json"));
  // This entry has the right shape but names an operation that no component on the object has, so
  // it gets a message of its own. The three below have the wrong shape and share the "expected ...
  // got" text.
  EXPECT_TRUE(log.contains("object 'a' has no component with operation 'Explode'"));
  const std::string expected =
      "field 'onHit': expected {\"target\": id, \"op\": name} with an optional \"type\" "
      "name and \"arg\", got ";
  // The entry is printed back by nlohmann, which sorts keys and adds no spaces. These strings must
  // keep the order arg, op, target, type, whatever order the scene file uses.
  EXPECT_TRUE(log.contains(expected + R"({"arg":1,"op":"Bump","target":"a","type":5})"));
  EXPECT_TRUE(log.contains(expected + R"({"arg":1,"op":"Bump","target":3})"));
  EXPECT_TRUE(log.contains(expected + R"("Bump")"));
  auto* linker = world.findObject("A")->getComponent<Linker>();
  // Bad entries are dropped one at a time: the event still fires, and the amounts of the entries
  // that did bind add up to 2.
  linker->onHit.invoke();
  EXPECT_EQ(linker->bumps, 2);
}

TEST_F(LoaderTest, UnreadableScenesKeepTheCurrentOne) {
  ASSERT_TRUE(world.loadScene("Scenes/Prefabbed.json"));
  // Started after the first load, because Prefabbed.json logs its own missing "peer" lines and
  // those would mix with the messages of the two failures.
  engine::LogCapture log;
  EXPECT_FALSE(world.loadScene("Scenes/NotJson.json"));
  EXPECT_TRUE(log.contains("Scenes/NotJson.json: not valid JSON"));
  // A bare name is looked up among the known scenes, so the failure is reported as an unknown
  // scene and not as an unreadable file.
  EXPECT_FALSE(world.loadScene("NoSuchScene"));
  EXPECT_TRUE(log.contains("SCENE: no scene 'NoSuchScene'"));
  EXPECT_TRUE(allContent(log));
  EXPECT_EQ(world.activeSceneName(), "Prefabbed");
  EXPECT_NE(world.findObject("Wiring"), nullptr);
}

TEST_F(LoaderTest, MissingAssetIsAnErrorNotACrash) {
  engine::LogCapture log;
  // Asset paths are written without the .json extension, and the message repeats the path in that
  // form.
  EXPECT_EQ(world.assets().load<Tuning>("Data/Nothing"), nullptr);
  EXPECT_TRUE(log.contains("ASSETS: Data/Nothing: file not found"));
  EXPECT_TRUE(allContent(log));
}

TEST_F(LoaderTest, InstantiatesAPrefabWithCreationHooksAtOnce) {
  auto prefab = world.assets().prefab("Prefabs/Linker");
  ASSERT_TRUE(prefab);
  auto* parent = &world.createObject("Parent");
  // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation.
  engine::Object* copy = world.instantiate(*prefab, {0, 0, 9}, glm::quat(1, 0, 0, 0), parent);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->parent(), parent);
  EXPECT_EQ(copy->transform().position(), glm::vec3(0, 0, 9));
  EXPECT_NE(copy->findChild("Body"), nullptr);
  // No step has run since instantiate, so the new Linker has to be registered with the world
  // before that call returns.
  EXPECT_EQ(world.findAll<Linker>().size(), 1u);
}

TEST_F(LoaderTest, NamesAndIdsThatAreNotTextAreReportedAndTheRestLoads) {
  // Found by fuzzing: a name or id holding a list threw out of loadScene.
  test_support::TempDir assets;
  // std::ofstream does not create folders; without these two lines the writes below would fail
  // silently and the load would find nothing.
  std::filesystem::create_directories(assets / "Scenes");
  std::filesystem::create_directories(assets / "Prefabs");
  // Each stream is a temporary, destroyed at the end of its statement, so the file is flushed and
  // closed before the world reads it.
  std::ofstream(assets / "Prefabs/Box.json") << R"({"prefab": {"name": "Box"}})";
  std::ofstream(assets / "Scenes/Odd.json") << R"({"objects": [
    {"id": "clock", "name": [5, 0, 11]},
    {"name": "Kept", "components": [{"type": "Linker", "id": 7, "fields": {"speed": 3}}]},
    {"prefab": "Prefabs/Box", "id": {"x": 1}, "name": "Instance"}]})";
  engine::World odd{assets.path()};
  engine::LogCapture log;
  ASSERT_TRUE(odd.loadScene("Scenes/Odd.json"));
  // The list cannot serve as a name, so the object is still created and goes by 'Object' in the
  // message.
  EXPECT_TRUE(log.contains("Scenes/Odd.json: object 'Object', field 'name': expected a string, got [5,0,11]"));
  // The two are the component's id 7 and the instance's id {"x": 1}. The first object's id "clock"
  // is text and adds none.
  EXPECT_EQ(log.count("id must be a string"), 2);
  ASSERT_NE(odd.findObject("Kept"), nullptr);
  EXPECT_FLOAT_EQ(odd.findObject("Kept")->getComponent<Linker>()->speed, 3.0f);
  EXPECT_NE(odd.findObject("Instance"), nullptr);
}

// An object `levels` deep, one child per level, the innermost being `innermost`.
std::string chain(int levels, const std::string& innermost) {
  std::string text = innermost;
  // Wraps from the inside out, counting down, so that Level1 ends up outermost. chain(2, X) gives
  // Level1 holding Level2 holding X; the text passed in comes on top of the numbered levels, so
  // chain(65, X) is 66 objects deep.
  for (int i = levels; i > 0; --i)
    text = R"({"name": "Level)" + std::to_string(i) + R"(", "children": [)" + text + "]}";
  return text;
}

std::string prefabFile(const std::string& object) { return R"({"prefab": )" + object + "}"; }

// Four children and not one, so that a prefab naming itself or a long series of prefabs grows by a
// factor of four at each level.
std::string fourInstancesOf(const std::string& name, const std::string& path) {
  const std::string instance = R"({"prefab": ")" + path + R"("})";
  return R"({"name": ")" + name + R"(", "children": [)" + instance + "," + instance + "," + instance + "," + instance +
         "]}";
}

// One scene that goes past a loading limit. error is a part of the expected log line, while
// objects is the exact number of live objects after the load, so a limit that is off by one is
// caught.
struct LimitCase {
  const char* what;
  std::map<std::string, std::string> files;  // under the assets folder; the scene is Scenes/Crafted.json
  std::string error;
  std::size_t objects;
};

TEST_F(LoaderTest, ACraftedSceneEndsQuicklyInAnErrorNamingTheFile) {
  // Fan0 to Fan8 each hold four instances of the next, and Fan9 is a single leaf. Loaded without a
  // limit that makes 1 + 4 + 16 + ... + 4^9 = 349525 objects from ten tiny files, well above the
  // 100000 allowed.
  std::map<std::string, std::string> fan;
  for (int i = 0; i < 9; ++i)
    fan["Prefabs/Fan" + std::to_string(i) + ".json"] =
        prefabFile(fourInstancesOf("Fan", "Prefabs/Fan" + std::to_string(i + 1)));
  fan["Prefabs/Fan9.json"] = prefabFile(R"({"name": "Leaf"})");
  fan["Scenes/Crafted.json"] = R"({"objects": [{"prefab": "Prefabs/Fan0"}, {"name": "After"}]})";
  // Depth counts on through a prefab instead of starting again. With 40 scene levels around it,
  // Tall's Level1 is at depth 41 and its Level24 at 41 + 23 = 64, the last one allowed, so 64
  // objects remain. In the first case Loop itself is created and its four children are refused;
  // with After that makes 2.
  const LimitCase cases[] = {
      {"a prefab whose four children are itself",
       {{"Prefabs/Loop.json", prefabFile(fourInstancesOf("Loop", "Prefabs/Loop"))},
        {"Scenes/Crafted.json", R"({"objects": [{"prefab": "Prefabs/Loop"}, {"name": "After"}]})"}},
       "LOAD: Prefabs/Loop: object 'Loop': prefab 'Prefabs/Loop' contains itself",
       2},
      {"children nested 65 deep",
       {{"Scenes/Crafted.json", R"({"objects": [)" + chain(65, R"({"name": "Deepest"})") + "]}"}},
       "LOAD: Scenes/Crafted.json: object 'Level64': objects nest more than 64 deep; the deeper ones are left out",
       64},
      {"a prefab 40 deep inside a scene 40 deep",
       {{"Prefabs/Tall.json", prefabFile(chain(40, R"({"name": "Deepest"})"))},
        {"Scenes/Crafted.json", R"({"objects": [)" + chain(40, R"({"prefab": "Prefabs/Tall"})") + "]}"}},
       "LOAD: Prefabs/Tall: object 'Level24': objects nest more than 64 deep",
       64},
      {"ten prefabs each holding four of the next", fan,
       "LOAD: Prefabs/Fan9: object 'Fan': loading Scenes/Crafted.json creates more than 100000 objects; the rest are "
       "left out",
       100000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case writes its scene to the same path, so each needs a folder and a world of its own.
    test_support::TempDir assets;
    for (const auto& [path, text] : c.files) {
      std::filesystem::create_directories((assets / path).parent_path());
      std::ofstream(assets / path) << text;
    }
    engine::World crafted{assets.path()};
    engine::LogCapture log;
    // Going past a limit does not fail the load: what fits is kept and the rest is left out.
    ASSERT_TRUE(crafted.loadScene("Scenes/Crafted.json"));
    EXPECT_TRUE(log.contains(c.error)) << ::testing::PrintToString(log.texts(engine::LogLevel::Error));
    EXPECT_EQ(crafted.liveObjectCount(), c.objects);
  }
}

// "generatedBy" names the script that writes a file; any other key a format does not know, a
// misspelt "fields" say, is reported rather than quietly leaving the asset empty.
TEST_F(LoaderTest, AFileMayNameItsGeneratorAndAnyOtherUnknownTopLevelKeyIsReported) {
  test_support::TempDir dir;
  std::filesystem::create_directories(dir / "Scenes");
  std::filesystem::create_directories(dir / "Data");
  std::filesystem::create_directories(dir / "Prefabs");
  // Ends with a comma and a space so it can go straight after the opening brace, ahead of a file's
  // real keys.
  const std::string mark = R"("generatedBy": "tools/make_content.py", )";
  std::ofstream(dir / "Scenes/Marked.json") << "{" + mark + R"("objects": [{"prefab": "Prefabs/Box"}]})";
  std::ofstream(dir / "Prefabs/Box.json") << "{" + mark + R"("prefab": {"name": "Box"}})";
  std::ofstream(dir / "Data/Marked.json") << "{" + mark + R"("type": "Tuning", "fields": {"gravity": 2}})";
  std::ofstream(dir / "Scenes/Typo.json") << R"({"objects": [{"prefab": "Prefabs/Crate"}], "object": []})";
  std::ofstream(dir / "Prefabs/Crate.json") << R"({"prefab": {"name": "Crate"}, "overrides": {}})";
  std::ofstream(dir / "Data/Typo.json") << R"({"type": "Tuning", "feilds": {"gravity": 2}})";
  engine::World marked{dir.path()};
  {
    // The block ends this capture before the next one starts, so the files with wrong keys cannot
    // disturb the check for an empty log.
    engine::LogCapture log;
    ASSERT_TRUE(marked.loadScene("Scenes/Marked.json"));
    EXPECT_NE(marked.findObject("Box"), nullptr);
    const auto tuning = marked.assets().load<Tuning>("Data/Marked");
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->gravity, 2.0f);
    EXPECT_TRUE(tuning->loadedWhole());
    // gtest evaluates the streamed part only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  }
  engine::LogCapture log;
  ASSERT_TRUE(marked.loadScene("Scenes/Typo.json"));
  EXPECT_NE(marked.findObject("Crate"), nullptr) << "the rest still loads";
  const auto tuning = marked.assets().load<Tuning>("Data/Typo");
  // An unknown key does not make the load fail. The asset is returned, and loadedWhole() is the
  // only sign on it that part of its file was not taken in.
  ASSERT_NE(tuning, nullptr);
  EXPECT_FALSE(tuning->loadedWhole()) << "saving it would drop what it holds";
  // The order is part of the check: the scene is read first, then the prefab it names, then the
  // asset asked for afterwards. The scene is named with its extension, the other two by resource
  // path.
  EXPECT_EQ(log.texts(engine::LogLevel::Error),
            (std::vector<std::string>{"ASSETS: Scenes/Typo.json: unknown top-level key \"object\"",
                                      "ASSETS: Prefabs/Crate: unknown top-level key \"overrides\"",
                                      "ASSETS: Data/Typo: unknown top-level key \"feilds\""}));
  EXPECT_TRUE(allContent(log));
}

TEST_F(LoaderTest, ContentReachesNoFileOutsideTheAssetsFolder) {
  test_support::TempDir dir;
  // The assets folder sits one level down, so that "../outside" leads to files that really exist.
  // Those files are well formed, so the refusals below come from the path and not from a missing
  // or broken file.
  const std::filesystem::path root = dir / "assets";
  std::filesystem::create_directories(root / "Scenes");
  std::filesystem::create_directories(dir / "outside");
  std::ofstream(dir / "outside/Evil.json") << R"({"type": "Tuning", "fields": {"gravity": 1}})";
  std::ofstream(dir / "outside/Box.json") << R"({"prefab": {"name": "Box"}})";
  std::ofstream(dir / "outside/Away.json") << R"({"objects": [{"name": "Away"}]})";
  const std::string outside = (dir / "outside").string();
  // An asset and a prefab are each tried with an absolute path and with a "..".
  // "Data/../../outside/Evil" has its dots in the middle, so a check of the start of the path
  // alone would miss it.
  const struct {
    std::string entry;
    std::string error;
  } cases[] = {
      {R"({"name": "A", "components": [{"type": "Linker", "fields": {"settings": ")" + outside + R"(/Evil"}}]})",
       "LOAD: Scenes/Paths.json: object 'A', component 'Linker', field 'settings': asset '" + outside +
           "/Evil' could not be loaded"},
      {R"({"name": "B", "components": [{"type": "Linker", "fields": {"settings": "Data/../../outside/Evil"}}]})",
       "field 'settings': asset 'Data/../../outside/Evil' could not be loaded"},
      {R"({"prefab": ")" + outside + R"(/Box"})",
       "LOAD: Scenes/Paths.json: prefab '" + outside + "/Box' could not be loaded"},
      {R"({"prefab": "../outside/Box"})", "LOAD: Scenes/Paths.json: prefab '../outside/Box' could not be loaded"},
  };
  std::string scene = R"({"objects": [{"name": "Kept"})";
  for (const auto& c : cases) scene += ",\n" + c.entry;
  std::ofstream(root / "Scenes/Paths.json") << scene + "]}";

  engine::World contained{root};
  engine::LogCapture log;
  ASSERT_TRUE(contained.loadScene("Scenes/Paths.json"));
  for (const auto& c : cases) EXPECT_TRUE(log.contains(c.error)) << c.error;
  // One line per case, and it gives the reason, which the "could not be loaded" messages leave
  // out.
  EXPECT_EQ(log.count("not a resource path (one inside the assets folder, without \"..\")"), 4);
  EXPECT_EQ(contained.findObject("Box"), nullptr);
  // Only the field is lost: object A and its Linker are there, with settings null.
  EXPECT_FALSE(contained.findObject("A")->getComponent<Linker>()->settings);
  EXPECT_NE(contained.findObject("Kept"), nullptr);

  // The game's own request for a scene is content too; the host may open any file.
  contained.createObject("Flow").addComponent<Traveller>().scene = "../outside/Away";
  // The step runs Traveller::onUpdate, which makes the request from inside the game's update.
  contained.step(1.0f / 60);
  EXPECT_TRUE(log.contains("SCENE: \"../outside/Away\": a scene the game asks for must be inside"));
  EXPECT_EQ(contained.activeSceneName(), "Paths");
  // The same World::loadScene accepts a path outside the folder here, because this call is made
  // between steps and not by a component during one.
  ASSERT_TRUE(contained.loadScene(outside + "/Away.json"));
  EXPECT_NE(contained.findObject("Away"), nullptr);
}

}  // namespace
