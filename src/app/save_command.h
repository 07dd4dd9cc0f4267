// `spellstride save ...`: shows, sets or resets the saved progress through the game's own
// UserPreferences, so the command reads and writes exactly what the game does.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// `args` are the words after `save`: show | set-level N | reset, with --data-dir DIR
// anywhere among them. Returns 0 on success, 1 when the file cannot be read or written,
// 2 for a bad command line.
int runSaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

const char* saveUsage();
