// The "GesturesData" asset through the engine's asset store: loading as the glyph tool reads
// it, saving back bit for bit and atomically, and damaged files that load no template.
#include "../support/temp_dir.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/file_store.h"
#include "spellstride/gesture/DollarOneRecognizer.h"
#include "spellstride/gesture/GestureTemplates.h"
#include "spellstride/gesture/GesturesData.h"
#include "spellstride/gesture/GesturesDataFile.h"
#include "spellstride/register_types.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

const fs::path kData = fs::path(SPELLSTRIDE_TEST_DATA_DIR) / "gesture";
const fs::path kShipped = fs::path(SPELLSTRIDE_ASSETS_DIR) / "Resources" / "GesturesData.json";

std::string Text(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Names, stroke numbers and the bits of every coordinate, so NaN and -0 compare too.
std::string Bits(const std::vector<GestureTemplate>& templates) {
  std::string out;
  for (const GestureTemplate& t : templates) {
    out += t.Name + ":";
    for (const DollarPoint& p : *t.Points)
      out += " " + std::to_string(std::bit_cast<std::uint32_t>(p.Point.x)) + "/" +
             std::to_string(std::bit_cast<std::uint32_t>(p.Point.y)) + "/" + std::to_string(p.StrokeIndex);
    out += "\n";
  }
  return out;
}

// Reads a file without going through an asset store, which gives the tests a second reading to
// compare the store's with. A file that cannot be read fails the test and yields empty lists, so
// the caller can go on.
GesturesDataFields FromDocument(const fs::path& file) {
  auto read = ReadGesturesDataDocument(nlohmann::json::parse(Text(file)));
  EXPECT_TRUE(read) << read.Error;
  return read ? *read.Value : GesturesDataFields{};
}

struct GesturesDataTest : ::testing::Test {
  GesturesDataTest() { registerGameTypes(); }
  // The write hook is a global setting that outlives a test. Clearing it here, which also happens
  // after a failed ASSERT, keeps a hook that throws from breaking the saves of later tests.
  void TearDown() override { engine::setWriteStageHook({}); }

  // A world whose assets are a scratch copy of the test data.
  TempDir dir;
  // A plain copy of a directory takes the files directly in it and no subfolders. `dir` is
  // declared first because this initialiser uses it.
  fs::path root = [this] {
    fs::copy(kData / "Resources", dir / "Resources");
    return dir.path();
  }();
  fs::path file = root / "Resources" / "GesturesData.json";

  // The shipped file with one edit, written compact as the game writes it.
  void writeShipped(const std::function<void(nlohmann::json& fields)>& edit) {
    // Parsed afresh from the shipped file on each call, so the edits of successive cases do not
    // pile up.
    nlohmann::json document = nlohmann::json::parse(Text(kShipped));
    edit(document["fields"]);
    std::ofstream(file) << document.dump();
  }
};

TEST_F(GesturesDataTest, TheAssetLoadsEveryNumberAsTheGlyphToolReadsIt) {
  // Works on the test data itself rather than the scratch copy, as nothing is saved here.
  engine::World world(kData);
  for (const char* name : {"GesturesData", "Exotic"}) {
    const auto asset = world.assets().resource<GesturesData>(name);
    ASSERT_NE(asset, nullptr) << name;
    const GesturesDataFields expected = FromDocument(kData / "Resources" / (std::string(name) + ".json"));
    EXPECT_EQ(Bits(asset->RawTemplates), Bits(expected.RawTemplates)) << name;
    EXPECT_EQ(Bits(asset->ProceedTemplates), Bits(expected.ProceedTemplates)) << name;
  }
  const auto exotic = world.assets().resource<GesturesData>("Exotic");
  const PointList& odd = *exotic->RawTemplates.at(0).Points;
  EXPECT_EQ(odd[0].Point.x, 0.1f);
  EXPECT_EQ(odd[0].StrokeIndex, INT32_MIN);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(odd[1].Point.x), 1u);  // the smallest subnormal
  // An equality check could not tell -0 from 0, so the sign bit is read instead.
  EXPECT_TRUE(std::signbit(odd[1].Point.y));
  // NaN is unequal to everything, itself included, which rules out EXPECT_EQ.
  EXPECT_TRUE(std::isnan(odd[2].Point.x));
  EXPECT_EQ(odd[2].Point.y, INFINITY);
  // This is 2^24, from where neighbouring floats lie 2 apart: 16777217, for one, has no float of
  // its own and rounds to this value.
  EXPECT_EQ(odd[3].Point.y, 16777216.0f);  // the nearest float
}

TEST_F(GesturesDataTest, SavingWritesTheListsBackBitForBitWithNoFileLeftBehind) {
  // The file with the odd numbers takes the place of the ordinary one, so that they go through a
  // save too. The scratch copy already has a file of this name, and without overwrite_existing the
  // copy would throw.
  fs::copy_file(kData / "Resources" / "Exotic.json", file, fs::copy_options::overwrite_existing);
  engine::World world(root);
  const auto asset = world.assets().resource<GesturesData>("GesturesData");
  ASSERT_NE(asset, nullptr);
  // Values that lose bits if written with too few digits: a third has no exact binary form, and
  // -2.5e-38 and 3.0e38 lie near the two ends of the normal float range. Both lists gain one entry
  // with the same name, which keeps them in step.
  asset->RawTemplates.emplace_back("", PointList{{1.0f / 3.0f, -2.5e-38f, 7}});
  asset->ProceedTemplates.emplace_back("", PointList{{3.0e38f, 0.7f, 0}});
  ASSERT_TRUE(world.assets().save(*asset));

  // A second store has to read the file, while the first could hand back the asset it already
  // holds.
  engine::AssetStore fresh(root);
  const auto again = fresh.resource<GesturesData>("GesturesData");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Bits(again->RawTemplates), Bits(asset->RawTemplates));
  EXPECT_EQ(Bits(again->ProceedTemplates), Bits(asset->ProceedTemplates));
  EXPECT_EQ(Bits(FromDocument(file).RawTemplates), Bits(asset->RawTemplates));  // the glyph tool agrees
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(root / "Resources")) left.push_back(entry.path().filename().string());
  // A directory is listed in no set order, so the names are sorted before comparing. A temporary
  // file left by the save would show up as a third name.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"Exotic.json", "GesturesData.json"}));
}

// Quitting the authoring scene saves even when nothing changed: the shipped file, written by
// `spellstride glyph record`, must come back byte for byte, or every visit rewrites it.
TEST_F(GesturesDataTest, SavingTheShippedFileUnchangedWritesItByteForByte) {
  const fs::path shipped = fs::path(SPELLSTRIDE_ASSETS_DIR) / "Resources" / "GesturesData.json";
  fs::copy_file(shipped, file, fs::copy_options::overwrite_existing);
  engine::World world(root);
  const auto asset = world.assets().resource<GesturesData>("GesturesData");
  ASSERT_NE(asset, nullptr);
  ASSERT_TRUE(world.assets().save(*asset));
  // Stricter than comparing Bits(): spacing, key order and the way each number is spelled must
  // match as well.
  EXPECT_EQ(Text(file), Text(shipped));
}

// With a write root (a replay's), a save lands there and reads back from there; the assets
// folder keeps its bytes.
TEST_F(GesturesDataTest, UnderAWriteRootSavesLeaveTheAssetsAlone) {
  const std::string before = Text(file);
  const fs::path overlay = dir / "overlay";
  engine::World world(root);
  // Set before the asset is first asked for. The overlay folder does not exist yet, so the save
  // has to create it.
  world.assets().setWriteRoot(overlay);
  const auto asset = world.assets().resource<GesturesData>("GesturesData");
  ASSERT_NE(asset, nullptr);
  // Stops the test on an empty list, where pop_back() would be undefined.
  ASSERT_FALSE(asset->RawTemplates.empty());
  // Makes the saved list differ from the one in the assets, so a read from the wrong folder shows.
  asset->RawTemplates.pop_back();
  ASSERT_TRUE(world.assets().save(*asset));
  EXPECT_EQ(Text(file), before);
  EXPECT_EQ(Bits(FromDocument(overlay / "Resources" / "GesturesData.json").RawTemplates), Bits(asset->RawTemplates));

  // With the same write root, a new store must prefer the overlay's file; the one under `root`
  // still has the removed template.
  engine::AssetStore again(root);
  again.setWriteRoot(overlay);
  const auto reread = again.resource<GesturesData>("GesturesData");
  ASSERT_NE(reread, nullptr);
  EXPECT_EQ(Bits(reread->RawTemplates), Bits(asset->RawTemplates));
}

TEST_F(GesturesDataTest, ADamagedFileLoadsNoTemplateAndSaysWhereWithOneLine) {
  const std::string good = R"({"Name": "ok", "Points": [{"Point": [1, 2], "StrokeIndex": 0}]})";
  // Loading is all or nothing. The first case has a good template before the bad one and a good
  // second list, and still both lists must come out empty; in the last two the templates are fine
  // and another field is at fault. 2147483648 is one more than a 32-bit signed number can hold.
  const struct {
    std::string fields;
    std::string says;
  } cases[] = {
      {R"("RawTemplates": [)" + good + R"(, {"Name": "bad", "Points": [{"Point": [1, "x"]}]}], "ProceedTemplates": [)" +
           good + "]",
       "RawTemplates[1].Points[0].Point[1]: expected a number"},
      {R"("RawTemplates": [)" + good + R"(], "ProceedTemplates": [{"Name": 5}])", "ProceedTemplates[0].Name"},
      {R"("RawTemplates": 3, "ProceedTemplates": {"Name": 5})", "a list of templates"},
      {R"("RawTemplates": [{"Name": "big", "Points": [{"Point": [0, 0], "StrokeIndex": 2147483648}]}])", "32-bit"},
      {R"("RawTemplates": [)" + good + R"(], "Colour": "red")", "unknown field"},
      {R"("RawTemplates": [)" + good + R"(], "x": 4)", "expected a string"},
  };
  for (const auto& c : cases) {
    { std::ofstream(file) << R"({"type": "GesturesData", "fields": {)" << c.fields << "}}"; }
    // Made anew for each case, so the count of one error below covers this load alone.
    engine::LogCapture log;
    engine::AssetStore store(root);
    const auto asset = store.resource<GesturesData>("GesturesData");
    // Damage does not make the lookup fail: the caller gets an asset with empty lists, so a null
    // check alone does not reveal it.
    ASSERT_NE(asset, nullptr) << c.fields;
    EXPECT_TRUE(asset->RawTemplates.empty()) << c.fields;
    EXPECT_TRUE(asset->ProceedTemplates.empty()) << c.fields;
    const auto errors = log.texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << c.fields;
    EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Resources/GesturesData"), std::string::npos) << errors[0];
  }
}

// One bad value among the shipped templates, as a hand edit or a bad merge leaves it.
TEST_F(GesturesDataTest, ADamagedFileIsNeverHandedToTheStoreNorSavedOver) {
  using nlohmann::json;
  const std::vector<GestureTemplate> shipped = FromDocument(kShipped).RawTemplates;
  // The cases below edit entries 3, 4 and 7 and drop the last one. With at least nine entries,
  // entry 7 is there and is not the last.
  ASSERT_GT(shipped.size(), 8u);
  const std::string count = std::to_string(shipped.size());
  // The first three cases break a value or add a field. The last two hold well-formed values but
  // break the rule between the lists: the same number of entries, with the same name at each
  // index.
  const struct {
    std::function<void(json&)> edit;
    std::string says;
  } cases[] = {
      {[](json& f) { f["RawTemplates"][3]["Points"][5]["StrokeIndex"] = "x"; },
       "RawTemplates[3].Points[5].StrokeIndex: expected a 32-bit whole number, got \"x\""},
      {[](json& f) { f["ProceedTemplates"][7]["Points"][0]["StrokeIndex"] = 1.5; },
       "ProceedTemplates[7].Points[0].StrokeIndex: expected a 32-bit whole number, got 1.5"},
      {[](json& f) { f["Colour"] = "red"; }, "field 'Colour': unknown field for type GesturesData"},
      {[](json& f) { f["ProceedTemplates"].erase(f["ProceedTemplates"].size() - 1); },
       "RawTemplates and ProceedTemplates are out of step: " + count + " entries against " +
           std::to_string(shipped.size() - 1)},
      {[](json& f) { f["ProceedTemplates"][4]["Name"] = "Renamed"; },
       "out of step: entry 4 is " + json(shipped[4].Name).dump() + " in one and \"Renamed\" in the other"},
  };
  for (const auto& c : cases) {
    writeShipped(c.edit);
    const std::string before = Text(file);
    engine::LogCapture log;
    engine::World world(root);
    // A store made for this case alone, so its templates do not reach the process-wide one from
    // GestureTemplates::Get().
    GestureTemplates store(&GesturesDataFile::Find);
    // Valid lists that differ from the file's, so a save that got through would change the bytes
    // compared below.
    store.RawTemplates = {{"new", PointList{{1, 2, 0}}}};
    store.ProceedTemplates = {{"new", PointList{{0, 0, 0}}}};
    store.Save();  // as quitting the authoring scene does
    EXPECT_FALSE(GesturesDataFile::Write()) << c.says;
    EXPECT_EQ(Text(file), before) << c.says;
    // The fault where it is, then why the store holds nothing, then why nothing is saved.
    const auto errors = log.texts(engine::LogLevel::Error);
    // The check of the last line but one needs two entries. With exactly two, that line is also
    // the front one, so the fault and the refusal may share a line.
    ASSERT_GE(errors.size(), 2u) << c.says;
    EXPECT_NE(errors.front().find(c.says), std::string::npos) << errors.front();
    const std::string refusal = errors.end()[-2];
    EXPECT_TRUE(refusal.starts_with("GesturesData: Resources/GesturesData is damaged")) << refusal;
    EXPECT_TRUE(refusal.ends_with("; the template lists stay empty")) << refusal;
    EXPECT_TRUE(
        errors.back().starts_with("GesturesData: the templates are not saved, as Resources/GesturesData is "
                                  "damaged"))
        << errors.back();
    EXPECT_TRUE(errors.back().ends_with("; the file is left as it is")) << errors.back();
  }
  // The asset store itself will not write a half-loaded asset over its file either.
  writeShipped([](json& f) { f["Colour"] = "red"; });
  // Here the store is asked directly, without GesturesDataFile, so the refusal has to come from
  // its own loadedWhole() mark.
  const std::string before = Text(file);
  engine::AssetStore assets(root);
  const auto half = assets.resource<GesturesData>("GesturesData");
  ASSERT_NE(half, nullptr);
  EXPECT_FALSE(half->loadedWhole());
  // Starts after the load, so the load's own error is not captured and the refusal stands alone.
  engine::LogCapture log;
  EXPECT_FALSE(assets.save(*half));
  EXPECT_EQ(log.texts(engine::LogLevel::Error),
            std::vector<std::string>{"ASSETS: Resources/GesturesData: not saved, as its file did not load whole; the "
                                     "file is left as it is"});
  EXPECT_EQ(Text(file), before);
}

TEST_F(GesturesDataTest, ATemplateWithoutPointsIsSkippedWithOneWarningAndRecognitionGoesOn) {
  using nlohmann::json;
  // The empty template goes into both lists at index 2, which keeps them in step and gives the
  // RawTemplates[2] of the warning. One line is expected for the pair, not one per list.
  writeShipped([](json& f) {
    for (const char* list : {"RawTemplates", "ProceedTemplates"})
      f[list].insert(f[list].begin() + 2, json::object({{"Name", "Fireball"}, {"Points", json::array()}}));
  });
  engine::World world(root);
  engine::LogCapture log;
  const auto found = GesturesDataFile::Find("GesturesData");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(log.texts(engine::LogLevel::Warning),
            std::vector<std::string>{"GesturesData: Resources/GesturesData: templates without points are skipped, as "
                                     "no drawing can be compared with them: RawTemplates[2] \"Fireball\""});
  const GesturesDataFields shipped = FromDocument(kShipped);
  // Equality with the shipped lists shows that the empty entries went and that the others kept
  // their order and bits.
  EXPECT_EQ(Bits(found->RawTemplates), Bits(shipped.RawTemplates));
  EXPECT_EQ(Bits(found->ProceedTemplates), Bits(shipped.ProceedTemplates));
  // Drawing a shipped template's own points must find its name again among the lists that were
  // loaded with the empty entry in them.
  const GestureTemplate& drawn = shipped.RawTemplates.back();
  const auto result = DollarOneRecognizer().DoRecognition(*drawn.Points, 64, found->RawTemplates);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->Name, drawn.Name);
}

TEST_F(GesturesDataTest, TheStoreFindsItsAssetInTheRunningWorldOrSaysWhyNot) {
  engine::World world(root);
  engine::LogCapture log;
  // Compares pointers: Find() hands out the very asset the world's store holds, not a copy, so
  // changes made through one are seen through the other.
  EXPECT_EQ(GesturesDataFile::Find("GesturesData"), world.assets().resource<GesturesData>("GesturesData"));
  EXPECT_TRUE(log.lines().empty());

  // Three ways to fail: an asset of another type, a file cut off in the middle, and no file. Each
  // gives null and one error, and the expected lines below follow the order of the calls.
  std::ofstream(root / "Resources" / "Picture.json") << R"({"type": "Texture", "fields": {"width": 1, "height": 1}})";
  // The text is 35 characters long, so the parser runs out of input at column 36, the position in
  // the message.
  std::ofstream(root / "Resources" / "Broken.json") << R"({"type": "GesturesData", "fields": )";
  EXPECT_EQ(GesturesDataFile::Find("Picture"), nullptr);
  EXPECT_EQ(GesturesDataFile::Find("Broken"), nullptr);
  EXPECT_EQ(GesturesDataFile::Find("Missing"), nullptr);
  // Part of the second message is the JSON library's own wording, matched word for word, so a
  // change of that library can break this check.
  EXPECT_EQ(log.texts(engine::LogLevel::Error),
            (std::vector<std::string>{
                "GesturesData: Resources/Picture is a Texture, not a GesturesData; the template lists stay empty",
                "ASSETS: Resources/Broken: not valid JSON: parse error at line 1, column 36: syntax error while "
                "parsing value - unexpected end of input; expected '[', '{', or a literal",
                "ASSETS: Resources/Missing: file not found (" + (root / "Resources" / "Missing.json").string() + ")"}));
}

TEST_F(GesturesDataTest, TheStoresSaveThenTheWriteReplaceTheFile) {
  engine::World world(root);
  GestureTemplates store(&GesturesDataFile::Find);
  store.RawTemplates = {{"a", PointList{{1, 2, 0}}}, {"b", PointList{{3, 4, 1}}}};
  // Names and count match the raw list, as the two must stay in step; the points may differ.
  store.ProceedTemplates = {{"a", PointList{{0, 0, 0}}}, {"b", PointList{{0.5f, 0, 0}}}};
  store.Save();
  ASSERT_TRUE(GesturesDataFile::Write());
  const GesturesDataFields saved = FromDocument(file);
  // The file is read without the world's store, so this compares what reached the disk and not the
  // asset in memory.
  EXPECT_EQ(Bits(saved.RawTemplates), Bits(store.RawTemplates));
  EXPECT_EQ(Bits(saved.ProceedTemplates), Bits(store.ProceedTemplates));
}

TEST_F(GesturesDataTest, AWriteThatFailsOrIsCutShortKeepsTheOldFile) {
  const std::string old = Text(file);
  engine::World world(root);
  const auto asset = world.assets().resource<GesturesData>("GesturesData");
  // Makes the new content differ from the old, so a write that went through would be noticed.
  asset->RawTemplates.clear();

  // Throws once the temporary file is synced. The save has to turn the exception into a false
  // result and one error that carries its text.
  engine::setWriteStageHook([](engine::WriteStage stage) {
    if (stage == engine::WriteStage::TempSynced) throw std::runtime_error("disk full");
  });
  engine::LogCapture log;
  EXPECT_FALSE(world.assets().save(*asset));
  EXPECT_EQ(log.texts(engine::LogLevel::Error),
            std::vector<std::string>{"ASSETS: Resources/GesturesData: could not be saved: disk full"});
  EXPECT_EQ(Text(file), old);

  // A process killed anywhere before the rename leaves the old file whole.
  for (const auto stage : {engine::WriteStage::TempCreated, engine::WriteStage::ChunkWritten,
                           engine::WriteStage::TempSynced, engine::WriteStage::TempClosed}) {
    // The child gets its own copy of the world and the asset, so its death leaves the parent free
    // to try the next stage.
    const pid_t child = ::fork();
    if (child == 0) {
      // Replaces the throwing hook inherited from above, which would otherwise end the save before
      // the later stages. The parent's hook is not touched.
      engine::setWriteStageHook([stage](engine::WriteStage reached) {
        // SIGKILL cannot be caught, so no destructor or handler gets to tidy up, much as in a
        // sudden kill.
        if (reached == stage) ::raise(SIGKILL);
      });
      // If the stage is not reached, the save returns and the child leaves through _exit, without
      // running the test program's own exit steps.
      world.assets().save(*asset);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that exited normally fails here, which shows that the stage was not reached and the
    // file check below would prove nothing.
    EXPECT_TRUE(WIFSIGNALED(status)) << static_cast<int>(stage);
    EXPECT_EQ(Text(file), old) << static_cast<int>(stage);
  }
}

}  // namespace
