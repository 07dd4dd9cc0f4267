// The "GesturesData" file read from its text in one pass, straight into the template lists:
// the shipped file is a megabyte whose JSON value tree took about twelve times that.
#pragma once

#include "spellstride/gesture/GesturesDataFields.h"

#include <string_view>

// True, with `into` holding what the asset store's general loader would read, when `text` is a
// whole {"type": "GesturesData", "fields": {...}} file in the plain form the glyph tool writes:
// each key once, "fields" present, coordinates as numbers and stroke indices as whole numbers.
// False, with `into` left undefined, for anything else (a fault, a null, "NaN", "generatedBy",
// another type), which the general loader then reads and reports as it always has.
bool ReadGesturesDataText(std::string_view text, GesturesDataFields& into);
