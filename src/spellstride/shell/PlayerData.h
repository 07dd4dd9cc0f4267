// The player's progress: the record kept by UserPreferences and stored in the save file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct PlayerData {
  std::int32_t level = 0;  // the current level, counted from 0
  std::int32_t Money = 0;  // stored and loaded; nothing in the game changes it

  // Compact JSON, "level" first: {"level":3,"Money":0}.
  std::string ToJson() const;

  // Reads any JSON object: a missing key leaves its field 0, other keys are
  // ignored. A value that is not a whole number within 32 bits (3.5, "3",
  // null, 1e10) makes the record unreadable, like any other damage, since
  // guessing a level from it could put the player anywhere.
  // Throws engine::PlatformError for text that is not such an object.
  static PlayerData FromJson(std::string_view json);

  friend bool operator==(const PlayerData&, const PlayerData&) = default;
};
