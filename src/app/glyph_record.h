// `spellstride glyph record`: draws every glyph of the bot's hand on the real drawing surface
// through scripted input and stores what the surface recorded as the game's templates.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

int runGlyphRecord(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
