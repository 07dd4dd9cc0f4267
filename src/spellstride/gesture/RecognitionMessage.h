// The line that reports a recognition: "Recognized: {0}, Score: {1}" for $1,
// "Recognized: {0}, Distance: {1}" for $P, empty for any other recogniser.
#pragma once

#include "spellstride/gesture/IRecognizer.h"

#include <string>

// An absent name shows as empty text.
std::string RecognitionMessage(const IRecognizer& recognizer, const RecognitionResult& result);
