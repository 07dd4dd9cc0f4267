// Where the template store finds its asset: the running world's asset store, by resource
// path; and how the asset it found goes back to its file.
#pragma once

#include "spellstride/gesture/GesturesDataFields.h"

#include <memory>
#include <string_view>

class GesturesDataFile {
 public:
  // The GesturesData asset at a resource path ("GesturesData" is Resources/GesturesData),
  // or none, with an error line, when it is missing, of another type or damaged: any fault
  // in the file, or lists out of step. Refused, it is never saved over. Raw templates
  // without points are dropped from the asset with their processed partners, one warning.
  static std::shared_ptr<GesturesDataFields> Find(std::string_view path);
  // Writes the asset the store was given back to its file, atomically. False, with an error
  // line, when the file cannot be written or the asset found was refused (the line says why
  // nothing is saved); false and nothing written when no asset was found.
  static bool Write();
  // Makes the store look its asset up here.
  static void Install();
};
