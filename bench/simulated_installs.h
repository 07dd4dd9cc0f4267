// Players made up for the analytics benchmarks: installs that play the five levels in order,
// fail harder levels more often, retry, and some give up after a failure. Seeded, so every run
// makes the same events.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "engine/sdk/analytics_event.h"

namespace bench_support {

inline constexpr int kLevels = 5;

class SimulatedInstalls {
 public:
  explicit SimulatedInstalls(std::uint64_t seed) : random_(seed) {}

  // Plays `installs` installs, calling `take` with each event line as the game sends it.
  // Returns the number of events.
  std::uint64_t play(int installs, const std::function<void(std::string)>& take) {
    std::uint64_t events = 0;
    for (int i = 0; i < installs; ++i) events += playOne(take);
    return events;
  }

 private:
  static constexpr double kFailChance[kLevels] = {0.15, 0.3, 0.4, 0.5, 0.6};
  static constexpr double kGiveUpAfterFailure = 0.12;

  std::string uuid() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    std::uint64_t bits = random_();
    int left = 16;
    for (char& c : text) {
      if (c != 'x' && c != 'y') continue;
      if (left == 0) bits = random_(), left = 16;
      const unsigned nibble = bits & 15;
      bits >>= 4, --left;
      c = kHex[c == 'y' ? 8 + (nibble & 3) : nibble];
    }
    return text;
  }

  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

  std::uint64_t playOne(const std::function<void(std::string)>& take) {
    const std::string install = uuid();
    const std::string session = uuid();
    const char* platform = chance(0.3) ? "browser" : "native";
    std::int64_t clock = 1798761600 + static_cast<std::int64_t>(random_() % (86400 * 30));  // January 2027
    std::uint64_t seq = 0;
    const auto emit = [&](int mission, const char* kind) {
      clock += 20 + static_cast<std::int64_t>(random_() % 40);
      nlohmann::ordered_json event = {{"eventId", uuid()},        {"installId", install},
                                      {"sessionId", session},     {"version", "0.1.0"},
                                      {"platform", platform},     {"mission", mission},
                                      {"map", std::to_string(mission) + " Level"},
                                      {"kind", kind},             {"time", engine::analytics_events::utcText(clock)},
                                      {"seq", ++seq}};
      take(event.dump());
    };
    for (int mission = 1; mission <= kLevels; ++mission) {
      for (;;) {
        emit(mission, "started");
        if (!chance(kFailChance[mission - 1])) {
          emit(mission, "complete");
          break;
        }
        emit(mission, "failed");
        if (chance(kGiveUpAfterFailure)) return seq;
      }
    }
    return seq;
  }

  std::mt19937_64 random_;
};

}  // namespace bench_support
