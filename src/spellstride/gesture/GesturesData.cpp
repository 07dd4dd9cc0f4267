// The asset's fields, by the names its file uses.
#include "spellstride/gesture/GesturesData.h"

#include "engine/core/reflect_json.h"
#include "spellstride/gesture/GesturesDataText.h"

// Ties the lists, x and one operation to their names in the file, and passes raw text to the SAX
// reader.
void GesturesData::reflect(engine::Fields<GesturesData>& f) {
  f.field("RawTemplates", &GesturesData::RawTemplates)
      .field("ProceedTemplates", &GesturesData::ProceedTemplates)
      .field("x", &GesturesData::x);
  f.op("CreateScriptablesFromTemplates", &GesturesData::CreateScriptablesFromTemplates);
}

// On false, `into` may hold the part read before the pass stopped.
bool GesturesData::readText(std::string_view text, GesturesData& into) { return ReadGesturesDataText(text, into); }
