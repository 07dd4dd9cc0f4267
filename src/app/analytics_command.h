// `spellstride analytics report`: the per-level funnel of analytics events, from files through
// an in-memory SQLite, or from a ClickHouse server; a table, and a picture with --png.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// `args` follow the word "analytics". Exit code: 0 done, 1 an input or output failed, 2 usage.
int runAnalyticsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
