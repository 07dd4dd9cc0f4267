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

}  // namespace

TempFile::TempFile(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  // O_EXCL with a name no other write of this process uses; a name left by
  // a crashed process with our pid is skipped.
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = target;
    path_ += "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0 || errno != EEXIST) break;
  }
  if (fd_ < 0) {
    throw PlatformError("STORAGE: Cannot create a temporary file for '" + target.string() +
                        "': " + std::system_category().message(errno));
  }
  struct stat info {};
  if (::fstat(fd_, &info) == 0) {
    id_ = {info.st_dev, info.st_ino};
    heldFiles().add(id_);
  }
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

void removeStaleTempFiles(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  const std::string targetName = target.filename().string();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::optional<pid_t> writer = writerOf(name, targetName);
    if (writer && isStale(it->path(), *writer)) ::unlink(it->path().c_str());
  }
}

}  // namespace engine
