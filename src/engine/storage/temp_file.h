// The temporary file an atomic write fills before renaming it over its target,
// named "<target>.<pid>-<n>.tmp", a scratch folder named the same way, and the
// sweep of those that killed processes left.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <utility>
#include <vector>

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

// A new, empty folder "<target>.<pid>-<n>.tmp", removed with all it holds when it
// goes; the stale folders of `target` are swept first. While it lives, no sweep of
// this process takes it. Throws PlatformError when it cannot be made.
class TempDir {
 public:
  explicit TempDir(const std::filesystem::path& target);
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  TempFile::Id id_{};
};

// The temporaries of `target` that no process owns any more: those whose pid is
// no running process, and those of this process that no TempFile or TempDir
// holds. A pid that runs is trusted even if it was reused, so a live write of
// another process is never disturbed.
std::vector<std::filesystem::path> staleTemporaries(const std::filesystem::path& target);

// Removes the stale temporary files of `target`. Best effort: what cannot be
// removed stays.
void removeStaleTempFiles(const std::filesystem::path& target);

}  // namespace engine
