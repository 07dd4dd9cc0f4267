// Fuzzes the scene and prefab loader. The first byte picks what the rest is: a scene file, or a
// prefab file that a fixed scene instantiates twice (once with an override). Both go into a
// scratch assets folder linked to the shipped one, so the input may use every real prefab and
// asset. The world then runs two frames, so the loaded components wake, start and step once.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "scratch_dir.h"
#include "spellstride/register_types.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefabScene = R"({"objects": [
  {"prefab": "Prefabs/Fuzz", "id": "a"},
  {"prefab": "Prefabs/Fuzz", "id": "b", "position": [0, 0, 5],
   "overrides": {"timer": {"delay": 2}}}]})";

// Every shipped folder and prefab is linked in, so Scenes/ and Prefabs/ can take the input.
void linkEntries(const fs::path& from, const fs::path& to, std::string_view keepOwn) {
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from)) {
    if (entry.path().filename() == keepOwn) continue;
    if (entry.is_directory())
      fs::create_directory_symlink(entry.path(), to / entry.path().filename());
    else
      fs::create_symlink(entry.path(), to / entry.path().filename());
  }
}

const ScratchDir& assetsFolder() {
  static const ScratchDir dir;
  static const bool linked = [] {
    const fs::path shipped = SPELLSTRIDE_ASSETS_DIR;
    for (const auto& entry : fs::directory_iterator(shipped)) {
      const auto name = entry.path().filename();
      if (name == "Scenes" || name == "Prefabs") continue;
      fs::create_directory_symlink(entry.path(), dir.path() / name);
    }
    linkEntries(shipped / "Prefabs", dir.path() / "Prefabs", "Fuzz.json");
    fs::create_directories(dir.path() / "Scenes");
    return true;
  }();
  (void)linked;
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setConsoleEnabled(false);
  registerGameTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const ScratchDir& assets = assetsFolder();
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const bool prefab = data[0] & 1;
  assets.write("Scenes/Fuzz.json", prefab ? kPrefabScene : text);
  if (prefab) assets.write("Prefabs/Fuzz.json", text);
  engine::World world(assets.path());
  if (world.loadScene("Scenes/Fuzz.json")) {
    world.step(1 / 60.f);
    world.step(1 / 60.f);
  }
  return 0;
}
