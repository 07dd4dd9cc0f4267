// Reading analytics events from files of JSON lines: the game's analytics.jsonl (each kit
// line's "event") or a file of bare events as sent. Damaged lines are counted and named.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct StoredEvent {
  std::string eventId, installId, sessionId, version, platform;
  std::int64_t mission = 0;
  std::string map, kind, time;
  std::int64_t seq = 0;
  std::int64_t dropped = 0;
};

// A line longer than this holds no event of ours (one is about 350 bytes).
inline constexpr std::size_t kMaxEventLineBytes = 64 * 1024;

struct EventFileTally {
  std::int64_t lines = 0;
  std::int64_t events = 0;
  std::int64_t damaged = 0;
  std::vector<std::string> firstDamaged;  // "FILE:LINE: why", the first few
};

// The event a line holds; std::monostate for a line with none (the kit's set-up, the social
// SDK's calls, a line written with analytics off); otherwise why the line is damaged.
std::variant<StoredEvent, std::monostate, std::string> parseEventLine(std::string_view line);

// Calls `take` for each event of the file, in order, adding to `tally`. False, with `error`,
// when the file cannot be read: missing, not a regular file, or unreadable.
bool readEventFile(const std::filesystem::path& file, const std::function<void(const StoredEvent&)>& take,
                   EventFileTally& tally, std::string& error);
