// The outbox file: whole event lines in, whole event lines out, whatever a crash left between.
#include "engine/sdk/delivery/event_outbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <nlohmann/json.hpp>

#include "engine/storage/file_store.h"
#include "engine/storage/storage_error.h"

namespace engine {
namespace {

// The last `maxBytes` of a regular file, or all of it when shorter.
std::string readTail(const std::filesystem::path& path, std::size_t maxBytes, std::size_t& skipped) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) failFile("Cannot open", path, errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const mode_t mode = info.st_mode;
    ::close(fd);
    refuseFile("Cannot read", path, std::string("it is ") + fileKindOf(mode));
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  skipped = size > maxBytes ? size - maxBytes : 0;
  std::string bytes(size - skipped, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(skipped + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      failFile("Cannot read", path, error);
    }
    if (n == 0) break;  // it shrank meanwhile: what was read is what there is
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  return bytes;
}

std::string joined(std::span<const std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).push_back('\n');
  return text;
}

}  // namespace

bool isEventLine(std::string_view line) {
  if (line.empty() || line.size() > kMaxEventLineBytes || line.find('\n') != std::string_view::npos) return false;
  const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
  if (!event.is_object()) return false;
  const auto id = event.find("eventId");
  return id != event.end() && id->is_string() && !id->get_ref<const std::string&>().empty();
}

EventOutbox::Contents EventOutbox::load() const {
  Contents contents;
  struct stat info {};
  if (::stat(file_.c_str(), &info) != 0 && errno == ENOENT) return contents;
  const std::string text = readTail(file_, kMaxOutboxBytes, contents.skippedBytes);
  std::size_t start = 0;
  // A tail read starts inside a line: that piece belongs to the skipped bytes.
  if (contents.skippedBytes > 0) {
    const std::size_t first = text.find('\n');
    start = first == std::string::npos ? text.size() : first + 1;
    contents.skippedBytes += start;
  }
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {  // cut short by a crash or a full disk
      ++contents.damaged;
      break;
    }
    std::string line = text.substr(start, end - start);
    if (isEventLine(line)) {
      contents.lines.push_back(std::move(line));
    } else if (!line.empty()) {
      ++contents.damaged;
    }
    start = end + 1;
  }
  return contents;
}

void EventOutbox::append(std::span<const std::string> lines) const {
  if (!lines.empty()) appendTextFile(file_, joined(lines));
}

void EventOutbox::replace(std::span<const std::string> lines) const {
  if (!lines.empty()) {
    writeTextFile(file_, joined(lines));
    return;
  }
  if (::unlink(file_.c_str()) != 0 && errno != ENOENT) failFile("Cannot remove", file_, errno);
}

}  // namespace engine
