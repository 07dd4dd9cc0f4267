// Running a command inside a throwaway X server, for the tests that need a real window.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace window_test {

inline bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// The shell command that runs `command` under Xvfb on a free display number, searched from
// one picked by the process id, so tests running side by side do not race for the same one.
// GLFW unloads the GL and X libraries when it ends, before LeakSanitizer looks, so their
// one-time allocations would read as leaks of an unknown module: leak checks stay with the
// in-process tests.
inline std::string underXvfb(const std::string& command) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string firstDisplay = std::to_string(100 + ::getpid() % 800);
  return "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0' xvfb-run -a -n " + firstDisplay +
         " -s '-screen 0 720x1280x24' " + command;
}

}  // namespace window_test
