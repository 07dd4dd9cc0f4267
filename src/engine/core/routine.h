// Timed sequences as C++20 coroutines, owned by a component and resumed by the frame loop.
//
//   engine::Routine Blink() { co_await engine::WaitSeconds{0.5f}; ... }
//   startRoutine(Blink());
//
// The body runs at once up to its first wait, like any sequence started in a hook.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0.0;      // game time to resume at, for Seconds
    std::int64_t frame = 0;  // frame in which it suspended
    std::uint64_t pass = 0;  // scheduler pass in which it suspended
    std::exception_ptr failure;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Stamps the suspension with the frame loop's current frame, pass and time.
void markSuspended(Routine::promise_type& promise, WaitKind kind, double seconds);

struct WaitSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { markSuspended(h.promise(), WaitKind::Seconds, seconds); }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { markSuspended(h.promise(), WaitKind::NextFrame, 0.0); }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { markSuspended(h.promise(), WaitKind::EndOfFrame, 0.0); }
  void await_resume() const noexcept {}
};

}  // namespace engine
