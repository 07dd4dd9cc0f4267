// The message by the kind of recogniser that produced the result.
#include "spellstride/gesture/RecognitionMessage.h"

#include "spellstride/gesture/DecimalText.h"
#include "spellstride/gesture/DollarOneRecognizer.h"
#include "spellstride/gesture/DollarPRecognizer.h"

// Tells the two kinds of recogniser apart by dynamic_cast, since the result alone does not say
// whether its number is a score or a distance; when both casts give null, the text is empty.
std::string RecognitionMessage(const IRecognizer& recognizer, const RecognitionResult& result) {
  const std::string name = result.Name.value_or("");
  const std::string value = DecimalText(result.Value);
  if (dynamic_cast<const DollarOneRecognizer*>(&recognizer)) return "Recognized: " + name + ", Score: " + value;
  if (dynamic_cast<const DollarPRecognizer*>(&recognizer)) return "Recognized: " + name + ", Distance: " + value;
  return {};
}
