// `spellstride glyph record`: draws every glyph of the bot's hand on the real drawing surface
// through scripted input and stores what the surface recorded as the game's templates.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/storage/file_store.h"

#include <cstddef>

// Writes the templates to the `--out` file, which must be named: there is no default, so the
// shipped templates are replaced only when asked for. A file larger than `maxBytes` (what the
// readers of template files take) is refused before anything is written.
int runGlyphRecord(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   std::size_t maxBytes = engine::kMaxReadBytes);
