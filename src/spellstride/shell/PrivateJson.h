// JSON of the player's own files (the save, settings.json): read with the engine's
// nesting limit, and a failure told without the file's text, which may be binary
// garbage or hold the cipher key.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// The value, or nullopt with `error` saying why (where the text breaks, too deep,
// too large) in words that quote nothing of `text`.
std::optional<nlohmann::json> ParsePrivateJson(std::string_view text, std::string& error);
