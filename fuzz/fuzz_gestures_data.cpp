// Fuzzes the GesturesData asset reader on any JSON document; bad documents must come back
// as a failed result, never as a crash or an escaping exception. What reads is carried over
// to itself, as the browser does with a player's templates.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/json_text.h"
#include "spellstride/gesture/GesturesDataFields.h"
#include "spellstride/gesture/PlayerTemplates.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Through the depth-limited parser, as the game and the glyph tool read these files.
  const auto document = engine::parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!document) return 0;
  const auto result = ReadGesturesDataDocument(*document);
  // Whatever was read must survive being written and read again.
  if (result && !ReadGesturesDataDocument(WriteGesturesDataDocument(*result.Value))) __builtin_trap();
  // A player's templates carried over to the build they were made on come back as they are.
  if (result && !SameTemplates(CarryOverTemplates(*result.Value, &*result.Value, *result.Value), *result.Value))
    __builtin_trap();
  return 0;
}
