// Runs a piece of a test in a forked child, for tests that kill a process mid-write.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

// Runs `body` in a child and returns its wait status. The child ends with _exit, so no
// test machinery of the parent runs twice.
template <typename Body>
int inChild(Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    int code = 3;
    try {
      code = body();
    } catch (...) {
    }
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

}  // namespace test_support
