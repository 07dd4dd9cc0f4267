// Names of the normalisation stages, for the review panel and the glyph tool.
#include "spellstride/gesture/Step.h"

#include <array>
#include <charconv>

namespace {

// Maps stages to text and back through one table indexed by the enum's value, so its order must
// match Step's. Parsing tries the exact names first, then a decimal index.
constexpr std::array<std::string_view, 5> kStepNames = {"RAW", "RESAMPLED", "ROTATED", "SCALED", "TRANSLATED"};

}  // namespace

std::string_view StepName(Step step) {
  const auto index = static_cast<std::size_t>(step);
  return index < kStepNames.size() ? kStepNames[index] : std::string_view();
}

std::optional<Step> ParseStep(std::string_view text) {
  for (std::size_t i = 0; i < kStepNames.size(); ++i)
    if (kStepNames[i] == text) return static_cast<Step>(i);
  int value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: "2" gives the stage named ROTATED, "2x" gives none.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < 0 || value >= static_cast<int>(kStepNames.size())) return std::nullopt;
  return static_cast<Step>(value);
}
