// The player's sound settings, kept with the others in settings.json in the data directory:
// {"masterVolume": 0.8, "muted": false}. Missing keys keep their defaults.
#pragma once

#include <filesystem>
#include <string>

namespace engine {
class World;
}

struct SoundSettings {
  float masterVolume = 1.0f;  // 0..1
  bool muted = false;
  // Empty when the file was read (or there is none); otherwise why the defaults stand.
  std::string error;

  static SoundSettings Load(const std::filesystem::path& dataDir);
  // The settings of the data directory in use, handed to the world's mixer.
  static void ApplyTo(engine::World& world);
};
