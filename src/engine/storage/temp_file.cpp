// Temporary files of atomic writes: unique names, and which of them are stale.
#include "engine/storage/temp_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/storage/platform_error.h"

namespace engine {
namespace {

// The temporary files this process holds, by device and inode, so that a sweep
// knows them however their target was spelled.
class HeldFiles {
 public:
  void add(TempFile::Id id) {
    const std::lock_guard lock(mutex_);
    ids_.insert(id);
  }
  void remove(TempFile::Id id) {
    const std::lock_guard lock(mutex_);
    ids_.erase(id);
  }
  bool holds(const std::filesystem::path& file) const {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) return false;
    const std::lock_guard lock(mutex_);
    return ids_.count({info.st_dev, info.st_ino}) != 0;
  }

 private:
  mutable std::mutex mutex_;
  std::set<TempFile::Id> ids_;
};

HeldFiles& heldFiles() {
  static HeldFiles held;
  return held;
}

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The writer's pid when `name` is "<targetName>.<pid>-<n>.tmp".
std::optional<pid_t> writerOf(std::string_view name, std::string_view targetName) {
  if (!name.starts_with(targetName)) return std::nullopt;
  name.remove_prefix(targetName.size());
  if (!name.starts_with('.') || !name.ends_with(".tmp")) return std::nullopt;
  name = name.substr(1, name.size() - 5);
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::string_view pid = name.substr(0, dash);
  if (!allDigits(pid) || !allDigits(name.substr(dash + 1))) return std::nullopt;
  pid_t writer = 0;
  const auto [end, ec] = std::from_chars(pid.data(), pid.data() + pid.size(), writer);
  if (ec != std::errc() || end != pid.data() + pid.size() || writer <= 0) return std::nullopt;
  return writer;
}

bool isStale(const std::filesystem::path& file, pid_t writer) {
  if (writer == ::getpid()) return !heldFiles().holds(file);
  // EPERM: it runs under another user; anything but ESRCH counts as running.
  return ::kill(writer, 0) != 0 && errno == ESRCH;
}

// Makes a temporary of `target` with `create` (which returns false with errno set when the
// name is taken or it fails) under a name no other temporary of this process uses; a name
// left by a crashed process with our pid is skipped.
template <class Create>
std::filesystem::path makeTemporary(const std::filesystem::path& target, const char* what, Create create) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path path = target;
    path += "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
    if (create(path)) return path;
    if (errno != EEXIST) break;
  }
  throw PlatformError(std::string("STORAGE: Cannot create a temporary ") + what + " for '" + target.string() +
                      "': " + std::system_category().message(errno));
}

TempFile::Id holdById(const std::filesystem::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return {};
  const TempFile::Id id{info.st_dev, info.st_ino};
  heldFiles().add(id);
  return id;
}

}  // namespace

TempFile::TempFile(const std::filesystem::path& target) {
  path_ = makeTemporary(target, "file", [this](const std::filesystem::path& path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return fd_ >= 0;
  });
  id_ = holdById(path_);
}

TempFile::~TempFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!renamed_) ::unlink(path_.c_str());
  heldFiles().remove(id_);
}

int TempFile::close() {
  const int result = ::close(std::exchange(fd_, -1));
  return result == 0 ? 0 : errno;
}

TempDir::TempDir(const std::filesystem::path& target) {
  for (const std::filesystem::path& stale : staleTemporaries(target)) {
    std::error_code ignored;
    std::filesystem::remove_all(stale, ignored);
  }
  path_ = makeTemporary(target, "folder", [](const std::filesystem::path& path) {
    return ::mkdir(path.c_str(), 0700) == 0;
  });
  id_ = holdById(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
  heldFiles().remove(id_);
}

std::vector<std::filesystem::path> staleTemporaries(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  const std::string targetName = target.filename().string();
  std::vector<std::filesystem::path> stale;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::optional<pid_t> writer = writerOf(name, targetName);
    if (writer && isStale(it->path(), *writer)) stale.push_back(it->path());
  }
  return stale;
}

void removeStaleTempFiles(const std::filesystem::path& target) {
  for (const std::filesystem::path& file : staleTemporaries(target)) ::unlink(file.c_str());
}

}  // namespace engine
