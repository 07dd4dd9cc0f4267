// The stages of normalisation; Normalize returns the output of the stage it is asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class Step : std::int32_t {
  RAW = 0,
  RESAMPLED = 1,
  ROTATED = 2,
  SCALED = 3,
  TRANSLATED = 4,
};

// "RAW", "RESAMPLED", ...: the texts the review panel lists.
std::string_view StepName(Step step);
// The step of a name (as StepName writes it) or of its number; none for anything else.
std::optional<Step> ParseStep(std::string_view text);
