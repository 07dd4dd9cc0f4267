// Fuzzes the best-results loader: any file is a table or a PlatformError, and a table that
// loads writes and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/storage/platform_error.h"
#include "scratch_dir.h"
#include "spellstride/shell/BestResults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchDir dir;
  const auto file = dir.write("bestResults.json", std::string(reinterpret_cast<const char*>(data), size));
  BestResultsTable table;
  try {
    table = loadBestResults(file);
  } catch (const engine::PlatformError&) {
    return 0;  // the loader's documented answer to a damaged file
  }
  saveBestResults(file, table);
  if (loadBestResults(file) != table) std::abort();
  return 0;
}
