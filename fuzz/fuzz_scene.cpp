// Fuzzes the scene and prefab loader: the input is a scene file in a scratch assets folder
// whose other folders link to the shipped ones, so a scene may use every real prefab and asset.
// The world then runs two frames, so the loaded components wake, start and step once.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/log.h"
#include "platform/world.h"
#include "scratch_dir.h"
#include "spellstride/register_types.h"

namespace {

const ScratchDir& assetsFolder() {
  static const ScratchDir dir;
  static const bool linked = [] {
    for (const auto& entry : std::filesystem::directory_iterator(SPELLSTRIDE_ASSETS_DIR))
      if (entry.path().filename() != "Scenes")
        std::filesystem::create_directory_symlink(entry.path(), dir.path() / entry.path().filename());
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
  const ScratchDir& assets = assetsFolder();
  assets.write("Scenes/Fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size));
  engine::World world(assets.path());
  if (world.loadScene("Scenes/Fuzz.json")) {
    world.step(1 / 60.f);
    world.step(1 / 60.f);
  }
  return 0;
}
