// `spellstride glyph`: recognise, normalise and list gestures from the command line with the
// game's own recognisers.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// args are the words after `glyph`, e.g. {"recognize", "--templates", "f.json"}. Returns the exit
// code: 0 when every line was handled, 1 when some line had an error (the others are still
// handled), 2 for bad arguments or an unreadable template file.
int runGlyphCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
