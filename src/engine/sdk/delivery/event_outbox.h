// The unsent analytics events of the data folder, one JSON line each: appended whole and kept
// until the server has acknowledged them, so neither a crash nor a closed game loses one.
#pragma once

#include <cstddef>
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

// A line the outbox keeps: a JSON object with a text `eventId`, within kMaxEventLineBytes.
bool isEventLine(std::string_view line);

class EventOutbox {
 public:
  struct Contents {
    std::vector<std::string> lines;  // oldest first
    std::size_t damaged = 0;         // lines that were not events, or cut short
    std::size_t skippedBytes = 0;    // the oldest bytes, beyond kMaxOutboxBytes
  };

  explicit EventOutbox(std::filesystem::path file) : file_(std::move(file)) {}

  const std::filesystem::path& file() const { return file_; }

  // The event lines in the file. A missing file holds none; one that cannot be read, or is not
  // a regular file, throws PlatformError and is left as it is.
  Contents load() const;

  // Each line whole or not at all, in one write call. Throws PlatformError.
  void append(std::span<const std::string> lines) const;

  // Makes the file hold exactly `lines`, atomically; no lines remove the file. Throws PlatformError.
  void replace(std::span<const std::string> lines) const;

 private:
  std::filesystem::path file_;
};

}  // namespace engine
