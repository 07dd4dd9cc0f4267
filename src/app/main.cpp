// spellstride: the game host and its tools.
#include "app/headless_host.h"
#include "app/host_options.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = parseHostOptions(args, error);
  if (!options) {
    std::cerr << "spellstride: " << error << "\n" << hostUsage();
    return 2;
  }
  if (options->help) {
    std::cout << hostUsage();
    return 0;
  }
  // No window host exists yet: every run is headless.
  return runHeadless(*options, std::cout);
}
