// Fuzzes the GesturesData asset reader on any JSON document; bad documents must come back
// as a failed result, never as a crash or an escaping exception. What reads is carried over
// to itself, as the browser does with a player's templates. A file that the asset store's
// reader without a value tree takes must read the same, bit for bit, through the tree.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/core/json_text.h"
#include "spellstride/gesture/GesturesDataFields.h"
#include "spellstride/gesture/GesturesDataText.h"
#include "spellstride/gesture/PlayerTemplates.h"

namespace {

bool SameBits(const std::vector<GestureTemplate>& a, const std::vector<GestureTemplate>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const PointList& p = *a[i].Points;
    const PointList& q = *b[i].Points;
    if (a[i].Name != b[i].Name || p.size() != q.size() ||
        (!p.empty() && std::memcmp(p.data(), q.data(), p.size() * sizeof(DollarPoint)) != 0))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  GesturesDataFields direct;
  const bool taken = ReadGesturesDataText(text, direct);
  // Through the depth-limited parser, as the game and the glyph tool read these files.
  const auto document = engine::parseJson(text);
  if (!document) {
    if (taken) __builtin_trap();
    return 0;
  }
  const auto result = ReadGesturesDataDocument(*document);
  if (taken && (!result || result.Value->x != direct.x || !SameBits(result.Value->RawTemplates, direct.RawTemplates) ||
                !SameBits(result.Value->ProceedTemplates, direct.ProceedTemplates)))
    __builtin_trap();
  // Whatever was read must survive being written and read again.
  if (result && !ReadGesturesDataDocument(WriteGesturesDataDocument(*result.Value))) __builtin_trap();
  // A player's templates carried over to the build they were made on come back as they are.
  if (result && !SameTemplates(CarryOverTemplates(*result.Value, &*result.Value, *result.Value), *result.Value))
    __builtin_trap();
  return 0;
}
