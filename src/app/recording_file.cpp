// Lines written whole with write(2), with the signals held off while one is written, so that
// a signal handler knows exactly how many frames the file holds.
#include "app/recording_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>

namespace {

constexpr std::array<int, 3> kStopSignals = {SIGTERM, SIGHUP, SIGINT};
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// The armed file, as the handler sees it: only lock-free atomics are read there.
std::atomic<int> armedFd{-1};
std::atomic<std::int64_t> linesWritten{0};
std::atomic<std::int64_t> startLines{0};
std::atomic<bool> writing{false};
std::array<struct sigaction, kStopSignals.size() + kCrashSignals.size()> previous{};

template <class Each>
void forEachSignal(Each each) {
  std::size_t i = 0;
  for (const int signal : kStopSignals) each(signal, previous[i++]);
  for (const int signal : kCrashSignals) each(signal, previous[i++]);
}

bool writeAll(int fd, const char* text, std::size_t size) {
  while (size > 0) {
    const ssize_t wrote = ::write(fd, text, size);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    text += wrote;
    size -= static_cast<std::size_t>(wrote);
  }
  return true;
}

// {"end":N}, formatted without the heap or the JSON library, as a handler may.
void writeEndLine(int fd, std::int64_t frames) {
  char digits[24];
  std::size_t n = 0;
  do {
    digits[n++] = static_cast<char>('0' + frames % 10);
    frames /= 10;
  } while (frames > 0);
  char line[40] = "{\"end\":";
  std::size_t size = 7;
  while (n > 0) line[size++] = digits[--n];
  line[size++] = '}';
  line[size++] = '\n';
  writeAll(fd, line, size);
}

bool isCrash(int signal) { return std::find(kCrashSignals.begin(), kCrashSignals.end(), signal) != kCrashSignals.end(); }

extern "C" void finishOnSignal(int signal, siginfo_t* info, void* /*context*/) {
  const int fd = armedFd.exchange(-1);
  // Taken by another thread while a line is being written: no end line after what may end
  // torn (the replay leaves a torn last line out).
  if (fd >= 0 && !writing.load()) writeEndLine(fd, linesWritten.load() - startLines.load());
  forEachSignal([&](int each, const struct sigaction& old) {
    if (each == signal) ::sigaction(each, &old, nullptr);
  });
  // A real fault happens again as the handler returns, now to the handler before ours (or
  // the default), with its own report; anything else is sent again.
  if (!isCrash(signal) || info == nullptr || info->si_code <= 0) ::raise(signal);
}

// Every signal handled here held off while a line is written and counted, so the handler never
// finds a count that is not the file's. No fault can happen in that stretch; a crash signal
// sent by another process waits for its end.
class HoldSignals {
 public:
  HoldSignals() {
    sigset_t held;
    sigemptyset(&held);
    forEachSignal([&](int signal, const struct sigaction&) { sigaddset(&held, signal); });
    ::pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  ~HoldSignals() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  HoldSignals(const HoldSignals&) = delete;
  HoldSignals& operator=(const HoldSignals&) = delete;

 private:
  sigset_t before_{};
};

}  // namespace

RecordingFile::RecordingFile(const std::string& file)
    : fd_(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) {}

RecordingFile::~RecordingFile() { close(); }

void RecordingFile::armAfterStart() {
  sync();
  if (!good()) return;
  startLines = linesWritten.load();
  armedFd = fd_;
  struct sigaction action {};
  action.sa_sigaction = finishOnSignal;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  forEachSignal([&](int signal, struct sigaction& old) {
    ::sigaction(signal, nullptr, &old);
    // A signal the run was started to ignore (SIGINT in a background job) stays ignored.
    if (old.sa_handler != SIG_IGN) ::sigaction(signal, &action, nullptr);
  });
}

void RecordingFile::disarm() {
  if (armedFd.exchange(-1) < 0) return;
  forEachSignal([](int signal, const struct sigaction& old) { ::sigaction(signal, &old, nullptr); });
}

bool RecordingFile::close() {
  disarm();
  sync();
  if (fd_ >= 0 && ::close(fd_) != 0) failed_ = true;
  fd_ = -1;
  return !failed_;
}

RecordingFile::int_type RecordingFile::overflow(int_type c) {
  if (!traits_type::eq_int_type(c, traits_type::eof())) pending_.push_back(traits_type::to_char_type(c));
  return traits_type::not_eof(c);
}

std::streamsize RecordingFile::xsputn(const char* text, std::streamsize count) {
  pending_.append(text, static_cast<std::size_t>(count));
  return count;
}

int RecordingFile::sync() {
  // Whole lines only, so a signal never finds half a line before the end line it adds.
  const std::size_t whole = pending_.rfind('\n') + 1;
  if (fd_ < 0 || whole == 0) return failed_ ? -1 : 0;
  {
    const HoldSignals held;
    writing = true;
    if (!writeAll(fd_, pending_.data(), whole)) {
      // Whatever a signal added now would follow a torn line.
      failed_ = true;
      disarm();
    }
    linesWritten += std::count(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(whole), '\n');
    writing = false;
  }
  pending_.erase(0, whole);
  return failed_ ? -1 : 0;
}
