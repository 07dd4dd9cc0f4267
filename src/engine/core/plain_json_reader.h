// A quick reader for the plain JSON that the game's own files are: ASCII strings without
// escapes, and numbers, literals, arrays and objects. Anything else it leaves to the full parser.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace engine {

// The value, the same as nlohmann::json::parse gives, when `text` is one plain JSON value
// (surrounded by whitespace at most); nullopt for text outside that subset or not JSON at all,
// which the full parser then reads or refuses with its message. The nesting must have been
// checked first: the reader recurses.
std::optional<nlohmann::json> readPlainJson(std::string_view text);

}  // namespace engine
