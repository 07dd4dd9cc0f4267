// The game binary run as from a shell, for the tests that check what it prints and its exit code.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace test_support {

struct Outcome {
  int code = -1;
  std::string output;  // standard output and error together
};

// The binary with `args` (shell words, quoted by the caller) and nothing on its input; the code
// stays -1 when it did not exit of itself.
inline Outcome RunGame(const std::string& args) {
  const std::string command = std::string(SPELLSTRIDE_BINARY) + " " + args + " 2>&1 </dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  Outcome outcome;
  if (!pipe) return outcome;
  std::array<char, 4096> buffer;
  while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe))
    outcome.output.append(buffer.data(), got);
  const int status = ::pclose(pipe);
  if (WIFEXITED(status)) outcome.code = WEXITSTATUS(status);
  return outcome;
}

}  // namespace test_support
