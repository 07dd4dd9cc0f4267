// Shows the analytics stand-ins' calls in the page's console, one "ANALYTICS: " line each,
// since a browser has no analytics.jsonl to read.
#pragma once

#include <cstddef>

namespace web {

class AnalyticsConsole {
 public:
  // Prints the calls recorded since the last time.
  void printNew();

 private:
  std::size_t printed_ = 0;
};

}  // namespace web
