// Fuzzes the GesturesData asset reader on any JSON document; bad documents must come back
// as a failed result, never as a crash or an escaping exception.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "spellstride/gesture/GesturesDataFields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
  if (document.is_discarded()) return 0;
  const auto result = ReadGesturesDataDocument(document);
  // Whatever was read must survive being written and read again.
  if (result && !ReadGesturesDataDocument(WriteGesturesDataDocument(*result.Value))) __builtin_trap();
  return 0;
}
