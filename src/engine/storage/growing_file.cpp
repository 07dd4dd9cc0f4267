// POSIX calls, so that every failure carries its errno; short writes are carried on, as a
// full disk reports itself on the call after the last byte that fitted.
#include "engine/storage/growing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "engine/storage/storage_error.h"

namespace engine {

GrowingFile::GrowingFile(std::filesystem::path path) : path_(std::move(path)) {
  // Non-blocking, so that a pipe with no reader is refused instead of waited on.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd_ < 0) failFile("Cannot open", path_, errno);
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    const std::string kind = fileKindOf(info.st_mode);
    ::close(fd_);
    fd_ = -1;
    refuseFile("Cannot write", path_, "not a regular file (" + kind + ")");
  }
}

GrowingFile::~GrowingFile() {
  if (fd_ >= 0) ::close(fd_);
}

void GrowingFile::overwrite(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (written < 0) {
      if (errno == EINTR) continue;
      failFile("Cannot write", path_, errno);
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
    offset += static_cast<std::uint64_t>(written);
  }
}

void GrowingFile::append(std::span<const std::uint8_t> bytes) {
  overwrite(size_, bytes);
  size_ += bytes.size();
}

void GrowingFile::cutBack(std::uint64_t size) {
  if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) failFile("Cannot cut back", path_, errno);
  size_ = size;
}

void GrowingFile::close() {
  const int fd = fd_;
  fd_ = -1;
  // Linux releases the descriptor even when close fails, so it is never closed twice.
  if (fd >= 0 && ::close(fd) != 0) failFile("Cannot close", path_, errno);
}

void GrowingFile::remove() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (::unlink(path_.c_str()) != 0 && errno != ENOENT) failFile("Cannot remove", path_, errno);
}

}  // namespace engine
