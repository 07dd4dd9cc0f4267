// The temporary file an atomic write fills before renaming it over its target,
// named "<target>.<pid>-<n>.tmp", and the sweep of those that killed writes left.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <utility>

namespace engine {

// Removed again when it goes, unless the write got as far as renaming it.
// While it lives, no sweep of this process takes it.
class TempFile {
 public:
  using Id = std::pair<dev_t, ino_t>;

  // A new, empty file beside `target`. Throws PlatformError when it cannot be made.
  explicit TempFile(const std::filesystem::path& target);
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile();

  int fd() const { return fd_; }
  const std::filesystem::path& path() const { return path_; }

  // Returns 0, or the errno of close. Linux releases the descriptor even when
  // close fails, so it is never closed twice.
  int close();
  void markRenamed() { renamed_ = true; }

 private:
  std::filesystem::path path_;
  Id id_{};
  int fd_ = -1;
  bool renamed_ = false;
};

// Removes the temporary files of `target` that no write in progress owns: those
// whose pid is no running process, and those of this process that no TempFile
// holds. A pid that runs is trusted even if it was reused, so a live write of
// another process is never disturbed. Best effort: what cannot be removed stays.
void removeStaleTempFiles(const std::filesystem::path& target);

}  // namespace engine
