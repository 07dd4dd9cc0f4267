// Weak handles to scene objects and components: they read as none once the target is destroyed.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Thrown when code reaches through a handle whose target is gone; the frame loop
// logs it and abandons the hook, as it does for any platform failure.
struct MissingReference : std::runtime_error {
  using std::runtime_error::runtime_error;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  explicit Ref(const std::shared_ptr<T>& target) : target_(target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : target_(other.weak()) {}

  // The target while it lives, otherwise nullptr. Single-threaded: the engine keeps
  // the target alive at least until the end of the frame.
  T* get() const {
    auto locked = target_.lock();
    return locked && locked->alive() ? locked.get() : nullptr;
  }
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* target = get();
    if (!target) throw MissingReference("a destroyed or unset reference was used");
    return *target;
  }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { target_.reset(); }
  const std::weak_ptr<T>& weak() const { return target_; }

 private:
  std::weak_ptr<T> target_;
};

}  // namespace engine
