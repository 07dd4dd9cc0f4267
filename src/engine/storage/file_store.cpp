// Whole-file storage on POSIX calls, so every failure carries its errno.
#include "engine/storage/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>
#include <string>
#include <system_error>
#include <utility>

#include "engine/storage/platform_error.h"
#include "engine/storage/storage_error.h"
#include "engine/storage/temp_file.h"

namespace engine {
namespace {

std::function<void(WriteStage)>& stageHook() {
  static std::function<void(WriteStage)> hook;
  return hook;
}

void reach(WriteStage stage) {
  if (stageHook()) stageHook()(stage);
}

void createParentFolders(const std::filesystem::path& path) {
  const std::filesystem::path parent = path.parent_path();
  if (parent.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(parent, ec);
  if (ec) failFile("Cannot create the folder", parent, ec.value());
}

// Writes all of `text` in pieces of at most kWriteChunkSize (a short write is
// not an error: the rest follows). Returns 0, or the errno of the failing call.
int writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const std::size_t piece = std::min(text.size(), kWriteChunkSize);
    const ssize_t written = ::write(fd, text.data(), piece);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
    reach(WriteStage::ChunkWritten);
  }
  return 0;
}

// Opens `path` for appending without following a link: a symlink in its place
// is replaced by a new file, as writeTextFile's rename replaces one. Anything
// but a regular file (a folder, a pipe that would block) is refused.
int openForAppend(const std::filesystem::path& path) {
  constexpr int kFlags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(path.c_str(), kFlags, 0666);
  if (fd < 0 && errno == ELOOP) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) failFile("Cannot replace the link", path, errno);
    fd = ::open(path.c_str(), kFlags | O_EXCL, 0666);
  }
  if (fd < 0) failFile("Cannot open", path, errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw PlatformError("STORAGE: Cannot append to '" + path.string() + "': not a regular file");
  }
  return fd;
}

// One write call for the whole text, so it never interleaves with another
// process's append. Returns an empty string, or why the text is not in the
// file: a short write (a full disk) is cut back off, so the file never ends
// in part of a text and the next append starts on a clean line.
std::string appendOnce(int fd, std::string_view text) {
  ssize_t written = -1;
  do {
    written = ::write(fd, text.data(), text.size());
  } while (written < 0 && errno == EINTR);
  if (written < 0) return std::system_category().message(errno);
  const auto whole = static_cast<ssize_t>(text.size());
  if (written == whole) return {};
  std::string why = "only " + std::to_string(written) + " of " + std::to_string(whole) +
                    " bytes could be written (is the disk full?)";
  // With O_APPEND the offset now sits at the end of our piece.
  const off_t end = ::lseek(fd, 0, SEEK_CUR);
  if (end < 0 || ::ftruncate(fd, end - written) != 0) {
    why += ", and the piece written could not be cut off: " + std::system_category().message(errno);
  }
  return why;
}

int syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int result = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  // Some file systems cannot sync a folder at all; the rename stands.
  return result == EINVAL ? 0 : result;
}

struct ClosedAtEnd {
  int fd;
  ~ClosedAtEnd() { ::close(fd); }
};

void checkSize(std::uintmax_t size, const std::filesystem::path& path, std::size_t maxBytes) {
  if (size > maxBytes)
    refuseFile("Cannot read", path,
               "too large (" + std::to_string(size) + " bytes, more than " + std::to_string(maxBytes) + ")");
}

std::string readRegularFile(int fd, const std::filesystem::path& path, std::size_t maxBytes) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) failFile("Cannot read", path, errno);
  if (!S_ISREG(info.st_mode))
    refuseFile("Cannot read", path, std::string("not a regular file (") + fileKindOf(info.st_mode) + ")");
  checkSize(static_cast<std::uintmax_t>(info.st_size), path, maxBytes);
  std::string text;
  text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[16 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      failFile("Cannot read", path, errno);
    }
    if (got == 0) return text;
    // A file that grows while it is read is held to the same limit.
    checkSize(text.size() + static_cast<std::size_t>(got), path, maxBytes);
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

std::string readTextFile(const std::filesystem::path& path, std::size_t maxBytes) {
  // Non-blocking, so that opening a pipe does not wait for a writer before it is refused.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) failFile("Cannot open", path, errno);
  const ClosedAtEnd closer{fd};
  try {
    return readRegularFile(fd, path, maxBytes);
  } catch (const std::bad_alloc&) {
    failFile("Cannot read", path, ENOMEM);
  }
}

std::optional<std::string> readFileBytes(const std::filesystem::path& path, std::string& why, std::size_t maxBytes) {
  try {
    return readTextFile(path, maxBytes);
  } catch (const PlatformError& e) {
    why = e.what();
    return std::nullopt;
  }
}

void writeTextFile(const std::filesystem::path& path, std::string_view text) {
  createParentFolders(path);
  removeStaleTempFiles(path);
  TempFile temp(path);
  reach(WriteStage::TempCreated);
  if (const int error = writeAll(temp.fd(), text)) {
    failFile("Cannot write", temp.path(), error);
  }
  if (::fsync(temp.fd()) != 0) failFile("Cannot flush", temp.path(), errno);
  reach(WriteStage::TempSynced);
  if (const int error = temp.close()) failFile("Cannot close", temp.path(), error);
  reach(WriteStage::TempClosed);
  if (::rename(temp.path().c_str(), path.c_str()) != 0) failFile("Cannot replace", path, errno);
  temp.markRenamed();
  reach(WriteStage::Renamed);
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  if (const int error = syncFolder(folder)) {
    failFile("Replaced the file but cannot flush its folder, so it may not survive a power loss:", folder, error);
  }
  reach(WriteStage::FolderSynced);
}

void appendTextFile(const std::filesystem::path& path, std::string_view text) {
  createParentFolders(path);
  const int fd = openForAppend(path);
  const std::string why = appendOnce(fd, text);
  const int close_error = ::close(fd) == 0 ? 0 : errno;
  if (!why.empty()) throw PlatformError("STORAGE: Cannot append to '" + path.string() + "': " + why);
  if (close_error != 0) failFile("Cannot close", path, close_error);
}

bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  failFile("Cannot rename '" + from.string() + "' to", to, errno);
}

bool fileExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

void setWriteStageHook(std::function<void(WriteStage)> hook) { stageHook() = std::move(hook); }

}  // namespace engine
