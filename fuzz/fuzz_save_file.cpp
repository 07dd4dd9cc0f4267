// Fuzzes the progress file loader. The first byte picks whether the rest is the file itself
// (Base64 and DES layers) or the plain text that gets enciphered first (the JSON record).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/storage/platform_error.h"
#include "scratch_dir.h"
#include "spellstride/shell/DES.h"
#include "spellstride/shell/DESKeySetting.h"
#include "spellstride/shell/SavedProgress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchDir dir;
  if (size == 0) return 0;
  const bool enciphered = data[0] & 1;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (enciphered) text = DES::EncryptToBase64(text, DefaultDESKey);
  const auto file = dir.write("userPreferences.dat", text);
  try {
    (void)loadPlayerData(file, DefaultDESKey);
  } catch (const engine::PlatformError&) {
    // The loader's documented answer to a damaged file.
  }
  return 0;
}
