// Reading, comparing and writing the per-level best results.
#include "spellstride/shell/BestResults.h"

#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

#include "engine/core/log.h"
#include "engine/storage/file_store.h"
#include "engine/storage/platform_error.h"
#include "spellstride/shell/PrivateJson.h"
#include "spellstride/shell/SavedProgress.h"

namespace {

// A record holds a few numbers per level: far more than any honest file needs.
constexpr std::size_t kMaxBestResultsBytes = 1024 * 1024;
// The most that starsFor awards, and so the most a record may claim.
constexpr int kMostStars = 3;
constexpr std::int32_t kMostLevels = 100000;

int countField(const nlohmann::json& row, const char* name, int most) {
  const auto it = row.find(name);
  // The type is tested before the value is read, because the JSON library throws its own exception
  // on a mismatch, which the PlatformError handlers here would not catch. The range is checked in
  // 64 bits, so a large number is refused before it could be cut down to an int. A value written
  // as 2.0 is refused too, since it is not stored as an integer.
  if (it == row.end() || !it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > most)
    throw engine::PlatformError(std::string("\"") + name + "\" must be a whole number from 0 to " +
                                std::to_string(most));
  return it->get<int>();
}

LevelResult resultFrom(const nlohmann::json& row) {
  if (!row.is_object()) throw engine::PlatformError("a level's result must be a JSON object");
  LevelResult result;
  const auto seconds = row.find("seconds");
  // Whole and fractional numbers are both accepted here, unlike in the count fields.
  if (seconds == row.end() || !seconds->is_number() || seconds->get<double>() < 0.0)
    throw engine::PlatformError("\"seconds\" must be a number of seconds, 0 or more");
  result.seconds = seconds->get<double>();
  result.firstStrokeCasts = countField(row, "firstStrokeCasts", 1000000);
  result.hitsTaken = countField(row, "hitsTaken", 1000000);
  result.stars = countField(row, "stars", kMostStars);
  return result;
}

std::int32_t levelFrom(const std::string& key) {
  std::size_t used = 0;
  int level = -1;
  try {
    level = std::stoi(key, &used);
  } catch (const std::exception&) {
  }
  // Only the canonical spelling passes. "12a" leaves characters unused, "abc" makes stoi throw and
  // keeps level at -1, and "007" or "+7" does not match its own number written back. Two different
  // keys can therefore never land on the same level.
  if (used != key.size() || level < 0 || level > kMostLevels || std::to_string(level) != key)
    throw engine::PlatformError("\"" + key.substr(0, 16) + "\" is not a level index");
  return level;
}

BestResultsTable tableFrom(const std::string& text) {
  std::string error;
  const std::optional<nlohmann::json> json = ParsePrivateJson(text, error);
  if (!json) throw engine::PlatformError(error);
  if (!json->is_object()) throw engine::PlatformError("the record must be a JSON object of levels");
  BestResultsTable table;
  // One bad key or row throws out of the loop, so a record is taken whole or not at all.
  for (const auto& [key, row] : json->items()) table[levelFrom(key)] = resultFrom(row);
  return table;
}

}  // namespace

// One cast that needed more than a first stroke limits the level to 1 star, whatever the hits.
// With first strokes throughout, no hits give 3 stars and one or more give 2.
int starsFor(bool everyCastFirstStroke, int hitsTaken) {
  if (!everyCastFirstStroke) return 1;
  return hitsTaken == 0 ? 3 : 2;
}

bool betterThan(const LevelResult& candidate, const LevelResult& kept) {
  // Compares stars first, then hits, then time; the minus signs make fewer hits and fewer seconds
  // rank higher. At 2 stars and 1 hit, 40 s beats 45 s, but 3 stars in 90 s beat both. An exact
  // tie is not better, so the kept result stays.
  return std::tuple(candidate.stars, -candidate.hitsTaken, -candidate.seconds) >
         std::tuple(kept.stars, -kept.hitsTaken, -kept.seconds);
}

std::filesystem::path bestResultsPath(const std::filesystem::path& dataDir) {
  return dataDir / std::string(BestResultsFileName);
}

BestResultsTable loadBestResults(const std::filesystem::path& file) {
  // Only nothing at all is "no record": a folder or a dangling link there is a damaged one.
  std::error_code ec;
  // A status that fails for another reason is not not_found, so it goes on to the read below,
  // where a failure is reported with the path.
  if (std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found) return {};
  try {
    return tableFrom(engine::readTextFile(file, kMaxBestResultsBytes));
  } catch (const engine::PlatformError& e) {
    throw engine::PlatformError("RECORD: Cannot read the best results in '" + file.string() + "': " + e.what());
  }
}

void saveBestResults(const std::filesystem::path& file, const BestResultsTable& table) {
  // Starting from an object makes an empty table save as {} rather than null, which tableFrom
  // would refuse.
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [level, r] : table)
    json[std::to_string(level)] = {{"seconds", r.seconds},
                                   {"firstStrokeCasts", r.firstStrokeCasts},
                                   {"hitsTaken", r.hitsTaken},
                                   {"stars", r.stars}};
  engine::writeTextFile(file, json.dump(1) + "\n");
}

int totalStars(const BestResultsTable& table) {
  int total = 0;
  for (const auto& [level, result] : table) total += result.stars;
  return total;
}

BestResults::BestResults(std::filesystem::path file) : file_(std::move(file)) {
  try {
    table_ = loadBestResults(file_);
  } catch (const engine::PlatformError& e) {
    engine::log::warning(std::string(e.what()) + "; starting with no record");
    // The file itself is left alone for now; write() sets it aside before the first save replaces
    // it.
    unreadableAtPath_ = true;
  }
}

bool BestResults::record(std::int32_t level, const LevelResult& result) {
  const auto kept = table_.find(level);
  // A level with no entry yet takes any result, even one with a single star.
  if (kept != table_.end() && !betterThan(result, kept->second)) return false;
  // The table changes before the write, so a result that could not be saved still counts in memory
  // and goes out with the next accepted one. False thus means either not better or not saved.
  table_[level] = result;
  return write();
}

bool BestResults::write() {
  try {
    // If setting the damaged file aside throws a PlatformError, the save below is skipped and the
    // flag stays set, so the next write tries again.
    if (unreadableAtPath_) {
      // The damaged record goes where a damaged save would, so neither is lost to the other's name.
      if (const auto keptAt = keepUnreadableSave(file_))
        engine::log::warning("RECORD: The best results that could not be read are kept as '" + keptAt->string() + "'");
      unreadableAtPath_ = false;
    }
    saveBestResults(file_, table_);
    return true;
  } catch (const engine::PlatformError& e) {
    engine::log::error(std::string("RECORD: The best results were not saved: ") + e.what());
    return false;
  }
}
