// Ctrl-C, a polite kill or a closed terminal (SIGINT, SIGTERM, SIGHUP) noted, for as long as a
// StopSignals lives, instead of ending the process: a loop that checks it ends the run on its
// own way out, so what it must save or clean up still happens.
#pragma once

namespace engine {

class StopSignals {
 public:
  // Installs the handlers; the previous ones come back when it goes.
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal noted since the handlers went in, or 0.
  static int caught();
  // Ends the process by the signal that was caught, as it would have ended without the
  // handlers (its exit status tells the parent); nothing when none was caught.
  void endByCaughtSignal();
};

}  // namespace engine
