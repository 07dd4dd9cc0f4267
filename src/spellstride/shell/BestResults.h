// The best result of each level, kept in "bestResults.json" beside the save: a record of the
// game's own, so the save's format stays as it is. Plain JSON, written as safely as the save.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view BestResultsFileName = "bestResults.json";

// One won level: game seconds from its start to the win, the counter-spells cast with no wrong
// spell before them, the blows the barrier stopped, and the stars those earn.
struct LevelResult {
  double seconds = 0.0;
  int firstStrokeCasts = 0;
  int hitsTaken = 0;
  int stars = 1;

  bool operator==(const LevelResult&) const = default;
};

// One star for the win, a second when no cast went wrong, a third when no blow reached the barrier too.
int starsFor(bool everyCastFirstStroke, int hitsTaken);
// More stars, then fewer hits, then a quicker time: what replaces a kept result.
bool betterThan(const LevelResult& candidate, const LevelResult& kept);

// Each level's best result by its index (counted from 0, as the save counts levels).
using BestResultsTable = std::map<std::int32_t, LevelResult>;

std::filesystem::path bestResultsPath(const std::filesystem::path& dataDir);

// The table in the file, empty when there is none. Throws engine::PlatformError when the file
// cannot be read or is not such a table.
BestResultsTable loadBestResults(const std::filesystem::path& file);
// Replaces the file with `table`, atomically. Throws engine::PlatformError when the write fails.
void saveBestResults(const std::filesystem::path& file, const BestResultsTable& table);

// Every level's best stars added up, for the front door; 0 when there is no readable record.
int totalStars(const BestResultsTable& table);

// The record as the running game keeps it. A file that cannot be read is one warning and an
// empty table, and is kept aside (as the save is) before the first write over it; a write that
// fails is one error line, and play goes on with the table in memory.
class BestResults {
 public:
  explicit BestResults(std::filesystem::path file);

  const BestResultsTable& table() const { return table_; }
  // Keeps `result` for `level` when it beats what is kept; true when it did and was written.
  bool record(std::int32_t level, const LevelResult& result);

 private:
  std::filesystem::path file_;
  BestResultsTable table_;
  bool unreadableAtPath_ = false;

  bool write();
};
