// JSON that comes from outside the program: parsed with a nesting limit, so a crafted file
// cannot exhaust the stack, and quoted short in messages.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Deeper than any file of ours by far, shallow enough for every recursive walk over a value.
constexpr int kMaxJsonDepth = 256;

// The value, or nullopt with `error` (when given) saying why: not JSON, nested too deeply,
// or too large for memory.
std::optional<nlohmann::json> parseJson(std::string_view text, std::string* error = nullptr);

// At most `limit` characters of the value's compact text, "..." marking a cut; it stops
// writing at the limit, so quoting a huge value costs no more than quoting a small one.
std::string quoteJson(const nlohmann::json& value, std::size_t limit = 60);

}  // namespace engine
