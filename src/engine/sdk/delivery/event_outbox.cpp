// The outbox file: whole event lines in, whole event lines out, whatever a crash left between.
#include "engine/sdk/delivery/event_outbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/storage/file_store.h"
#include "engine/storage/storage_error.h"

namespace engine {
namespace {

// A regular file open for reading, and its size. Throws PlatformError for anything else.
int openRegular(const std::filesystem::path& path, std::uint64_t& size) {
  // O_NONBLOCK keeps the open from hanging on a named pipe that has no writer; the S_ISREG check
  // below then refuses it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) failFile("Cannot open", path, errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const mode_t mode = info.st_mode;
    ::close(fd);
    refuseFile("Cannot read", path, std::string("it is ") + fileKindOf(mode));
  }
  size = static_cast<std::uint64_t>(info.st_size);
  return fd;
}

// The file's bytes from `from` on.
std::string readFrom(int fd, const std::filesystem::path& path, std::uint64_t size, std::uint64_t from) {
  // A start at or past the end gives an empty string, since the unsigned difference would
  // otherwise wrap to a huge size.
  std::string bytes(size > from ? size - from : 0, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    // pread may return fewer bytes than asked, so the loop goes on from what it already has.
    const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(from + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      failFile("Cannot read", path, error);
    }
    if (n == 0) break;  // it shrank meanwhile: what was read is what there is
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

// Offset 0 is a line start without reading; anything else needs a newline in the byte before it.
// An offset past the end reads nothing and so gives false.
bool lineStartsAt(int fd, std::uint64_t offset) {
  if (offset == 0) return true;
  char before = 0;
  return ::pread(fd, &before, 1, static_cast<off_t>(offset - 1)) == 1 && before == '\n';
}

}  // namespace

std::string asJsonLines(std::span<const std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).push_back('\n');
  return text;
}

bool isEventLine(std::string_view line) {
  // The cheap checks come first, so an overlong line is never parsed. With exceptions off, bad
  // JSON gives a discarded value, which is_object() refuses.
  if (line.empty() || line.size() > kMaxEventLineBytes || line.find('\n') != std::string_view::npos) return false;
  const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
  if (!event.is_object()) return false;
  const auto id = event.find("eventId");
  return id != event.end() && id->is_string() && !id->get_ref<const std::string&>().empty();
}

// sentMark_ is built from file_, as the parameter has been moved from; this relies on file_ being
// declared first.
EventOutbox::EventOutbox(std::filesystem::path file)
    : file_(std::move(file)), sentMark_(file_.string() + ".sent") {}

// Whatever is not wholly a number within the file's size counts as 0, which sends everything
// again. A trailing newline is enough to refuse the mark, because the parse must end at the text's
// end.
std::uint64_t EventOutbox::readSentMark(std::uint64_t fileSize) const {
  std::string why;
  const std::optional<std::string> text = readFileBytes(sentMark_, why, 32);
  if (!text) return 0;
  std::uint64_t bytes = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), bytes);
  return error == std::errc() && end == text->data() + text->size() && bytes <= fileSize ? bytes : 0;
}

EventOutbox::Contents EventOutbox::load() {
  Contents contents;
  fileBytes_ = sentBytes_ = 0;
  struct stat info {};
  // Only a missing file means an empty outbox; other stat errors go on to openRegular, which
  // throws.
  if (::stat(file_.c_str(), &info) != 0 && errno == ENOENT) return contents;
  std::uint64_t size = 0;
  const int fd = openRegular(file_, size);
  sentBytes_ = readSentMark(size);
  if (!lineStartsAt(fd, sentBytes_)) sentBytes_ = 0;  // a mark from another file: send all again
  // Starts at the later of the mark and the cap. With 20 MiB in the file and 1 MiB marked as sent,
  // it reads from 4 MiB and counts 3 MiB as skipped.
  const std::uint64_t from = std::max<std::uint64_t>(sentBytes_, size > kMaxOutboxBytes ? size - kMaxOutboxBytes : 0);
  const bool atLineStart = lineStartsAt(fd, from);
  std::string text;
  try {
    text = readFrom(fd, file_, size, from);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  fileBytes_ = size;
  contents.skippedBytes = from - sentBytes_;
  std::size_t start = 0;
  // Read from inside a line (past the cap): that piece belongs to the skipped bytes.
  if (!atLineStart) {
    const std::size_t first = text.find('\n');
    start = first == std::string::npos ? text.size() : first + 1;
    contents.skippedBytes += start;
  }
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    // The newline is the last byte written of a line, so a tail without one counts as damaged even
    // if it would parse.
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

void EventOutbox::append(std::span<const std::string> lines) {
  if (lines.empty()) return;
  const std::string text = asJsonLines(lines);
  appendTextFile(file_, text);
  // Counted only after the write returned, so a throw leaves the count as it was.
  fileBytes_ += text.size();
}

void EventOutbox::acknowledge(std::span<const std::string> sent, std::span<const std::string> unsent) {
  // The 1 is the newline. The sum is used as a file offset, so `sent` must be exactly the lines
  // that follow the marked head, in file order.
  for (const std::string& line : sent) sentBytes_ += line.size() + 1;
  // In a 1000-byte file, 499 sent bytes only write the mark, while 500 rewrite the file with the
  // unsent lines. With nothing unsent, replace() removes both files.
  if (unsent.empty() || sentBytes_ * 2 >= fileBytes_) {
    replace(unsent);
    return;
  }
  writeTextFile(sentMark_, std::to_string(sentBytes_));
}

void EventOutbox::replace(std::span<const std::string> lines) {
  // The mark goes first: a crash in between sends lines again, never skips one.
  if (::unlink(sentMark_.c_str()) != 0 && errno != ENOENT) failFile("Cannot remove", sentMark_, errno);
  // Reset as soon as the mark is gone, so the count still agrees with the disk if the write below
  // throws.
  sentBytes_ = 0;
  if (!lines.empty()) {
    const std::string text = asJsonLines(lines);
    writeTextFile(file_, text);
    fileBytes_ = text.size();
    return;
  }
  fileBytes_ = 0;
  if (::unlink(file_.c_str()) != 0 && errno != ENOENT) failFile("Cannot remove", file_, errno);
}

}  // namespace engine
