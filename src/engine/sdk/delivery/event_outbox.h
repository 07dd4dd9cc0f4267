// The unsent analytics events of the data folder, one JSON line each: appended whole and kept
// until the server has acknowledged them, so neither a crash nor a closed game loses one.
// What was acknowledged is marked by its length in a small file beside it ("<file>.sent"), and
// the file is rewritten only once that is half of it, so draining a long backlog writes it a
// few times, not once per batch. A lost or damaged mark only sends lines again, which the
// table counts once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::string_view kOutboxFile = "analytics-outbox.jsonl";
// An event is a few hundred bytes; a line far longer is not one of ours.
inline constexpr std::size_t kMaxEventLineBytes = 4096;
// The most of the file that is read back: the newest lines within it are kept.
inline constexpr std::size_t kMaxOutboxBytes = 16 * 1024 * 1024;

// The lines, each followed by a newline: the outbox's text, and the body of a batch.
std::string asJsonLines(std::span<const std::string> lines);

// A line the outbox keeps: a JSON object with a text `eventId`, within kMaxEventLineBytes.
bool isEventLine(std::string_view line);

class EventOutbox {
 public:
  struct Contents {
    std::vector<std::string> lines;  // oldest first
    std::size_t damaged = 0;         // lines that were not events, or cut short
    std::size_t skippedBytes = 0;    // the oldest bytes, beyond kMaxOutboxBytes
  };

  explicit EventOutbox(std::filesystem::path file);

  const std::filesystem::path& file() const { return file_; }

  // The unacknowledged event lines in the file. A missing file holds none; one that cannot be
  // read, or is not a regular file, throws PlatformError and is left as it is.
  Contents load();

  // Each line whole or not at all, in one write call. Throws PlatformError.
  void append(std::span<const std::string> lines);

  // The oldest unacknowledged lines, `sent`, are in the server; `unsent` are the rest, as the
  // caller holds them. Throws PlatformError.
  void acknowledge(std::span<const std::string> sent, std::span<const std::string> unsent);

  // Makes the file hold exactly `lines`, atomically; no lines remove the file. Throws PlatformError.
  void replace(std::span<const std::string> lines);

 private:
  std::uint64_t readSentMark(std::uint64_t fileSize) const;

  std::filesystem::path file_;
  std::filesystem::path sentMark_;
  std::uint64_t fileBytes_ = 0;  // as far as this process knows
  std::uint64_t sentBytes_ = 0;  // the acknowledged head of the file
};

}  // namespace engine
