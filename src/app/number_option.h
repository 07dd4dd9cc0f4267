// Numbers from command-line words, checked against the range each option allows, with a
// message naming the option and that range.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// `text` as a decimal whole number from `lo` to `hi`; otherwise nullopt, and `error` says
// "<name> must be a whole number from <lo> to <hi>, not '<text>'".
std::optional<std::int64_t> parseWholeOption(std::string_view name, std::string_view text, std::int64_t lo,
                                             std::int64_t hi, std::string& error);

// `text` as a decimal number from `lo` to `hi` (never NaN or an infinity); otherwise nullopt
// and a message as above.
std::optional<double> parseDecimalOption(std::string_view name, std::string_view text, double lo, double hi,
                                         std::string& error);
