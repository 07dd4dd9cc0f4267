// Range-checked parsing of numeric options.
#include "app/number_option.h"

#include <charconv>
#include <cstdio>

namespace {

// The whole text is the number: from_chars takes no sign '+', no spaces and no hex prefix.
template <class Number>
std::optional<Number> parseExactly(std::string_view text) {
  // from_chars stops at the first character that does not fit: "12x" reads 12 and leaves `end` at
  // the x, so `end` must also be the end of the text. Empty text and a number too big for the type
  // are caught by `ec`.
  Number value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string shortDecimal(double value) {
  char text[32];
  // %g keeps the bounds short in messages: 0.5 prints as "0.5", where std::to_string would give
  // "0.500000".
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string rangeError(std::string_view name, std::string_view kind, const std::string& lo, const std::string& hi,
                       std::string_view text) {
  return std::string(name) + " must be " + std::string(kind) + " from " + lo + " to " + hi + ", not '" +
         std::string(text) + "'";
}

}  // namespace

std::optional<std::int64_t> parseWholeOption(std::string_view name, std::string_view text, std::int64_t lo,
                                             std::int64_t hi, std::string& error) {
  const auto value = parseExactly<std::int64_t>(text);
  if (value && *value >= lo && *value <= hi) return value;
  error = rangeError(name, "a whole number", std::to_string(lo), std::to_string(hi), text);
  return std::nullopt;
}

std::optional<double> parseDecimalOption(std::string_view name, std::string_view text, double lo, double hi,
                                         std::string& error) {
  const auto value = parseExactly<double>(text);
  // from_chars also reads "nan" and "inf". NaN fails both comparisons, and an infinity falls
  // outside finite bounds.
  if (value && *value >= lo && *value <= hi) return value;
  error = rangeError(name, "a number", shortDecimal(lo), shortDecimal(hi), text);
  return std::nullopt;
}
