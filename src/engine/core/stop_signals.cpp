// Noting the stop signals, and ending by them once the run has cleaned up.
#include "engine/core/stop_signals.h"

#include <signal.h>

#include <array>
#include <csignal>

namespace engine {

namespace {

constexpr std::array<int, 3> kStopSignals = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t signalled = 0;
extern "C" void noteSignal(int signal) { signalled = signal; }

// Kept whole, so that a handler taking siginfo (a recording's) comes back as it was.
std::array<struct sigaction, kStopSignals.size()> previous{};

}  // namespace

StopSignals::StopSignals() {
  signalled = 0;
  struct sigaction note {};
  note.sa_handler = noteSignal;
  note.sa_flags = SA_RESTART;
  sigemptyset(&note.sa_mask);
  for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
    ::sigaction(kStopSignals[i], nullptr, &previous[i]);
    // A signal the process was started to ignore (SIGINT in a background job) stays ignored.
    if (previous[i].sa_handler != SIG_IGN) ::sigaction(kStopSignals[i], &note, nullptr);
  }
}

StopSignals::~StopSignals() {
  for (std::size_t i = 0; i < kStopSignals.size(); ++i) ::sigaction(kStopSignals[i], &previous[i], nullptr);
}

int StopSignals::caught() { return signalled; }

void StopSignals::endByCaughtSignal() {
  const int signal = signalled;
  if (signal == 0) return;
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace engine
