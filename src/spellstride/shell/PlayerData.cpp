// PlayerData to and from its JSON text.
#include "spellstride/shell/PlayerData.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/json_text.h"
#include "engine/storage/platform_error.h"
#include "spellstride/shell/PrivateJson.h"

namespace {

bool FitsInt32(const nlohmann::json& value) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  // Unsigned must be tested first, because is_number_integer() is also true for unsigned values.
  // Read as signed, 18446744073709551615 would wrap to -1 and pass the range check below.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::uint64_t{kMax};
  if (value.is_number_integer()) {
    const std::int64_t number = value.get<std::int64_t>();
    return number >= kMin && number <= kMax;
  }
  return false;  // floats (even 3.0), strings, booleans, null, arrays, objects
}

std::int32_t ReadInt32(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) return 0;
  if (!FitsInt32(*found)) {
    throw engine::PlatformError(std::string("JSON: \"") + key +
                                "\" is not a 32-bit whole number: " + engine::quoteJson(*found));
  }
  // Cannot truncate, since FitsInt32 has already accepted the value.
  return found->get<std::int32_t>();
}

}  // namespace

// ordered_json keeps the keys as inserted; plain json would sort them and put "Money" before
// "level".
std::string PlayerData::ToJson() const { return nlohmann::ordered_json{{"level", level}, {"Money", Money}}.dump(); }

PlayerData PlayerData::FromJson(std::string_view json) {
  std::string error;
  const std::optional<nlohmann::json> parsed = ParsePrivateJson(json, error);
  if (!parsed) throw engine::PlatformError("JSON: " + error);
  // find() on a non-object returns end(), so without this check a text such as [3] would load as
  // level 0 with no error.
  if (!parsed->is_object()) {
    throw engine::PlatformError(std::string("JSON: Expected an object, found ") + parsed->type_name());
  }
  return PlayerData{.level = ReadInt32(*parsed, "level"), .Money = ReadInt32(*parsed, "Money")};
}
