// A world on the shipped assets with every game type registered, a fresh data directory,
// the persistent services reset and the log captured.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/storage/data_dir.h"
#include "spellstride/register_types.h"
#include "spellstride/shell/UserPreferences.h"

namespace content_test {

inline constexpr float kFrame = 1.0f / 60.0f;

class ContentTest : public ::testing::Test {
 protected:
  ContentTest() {
    registerGameTypes();
    engine::setDataDirectory(dir_.path());
    world_.setInputSource(&input_);
  }
  ~ContentTest() override { engine::setDataDirectory({}); }

  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) world_.step(kFrame);
  }
  void StepSeconds(double seconds) { Steps(static_cast<int>(seconds * 60.0 + 0.5)); }
  // Steps until `done` holds, for at most `seconds` of game time; the game time it took.
  template <class Done>
  double StepUntil(Done done, double seconds) {
    const double start = world_.clock().time;
    while (!done() && world_.clock().time - start < seconds) world_.step(kFrame);
    return world_.clock().time - start;
  }

  // Every warning and error line so far, for messages that name what went wrong.
  std::vector<std::string> Problems() const {
    std::vector<std::string> out = log_.texts(engine::LogLevel::Error);
    for (auto& w : log_.texts(engine::LogLevel::Warning)) out.push_back(w);
    return out;
  }

  // Declared first so the world, and every service in it, goes before the directory.
  test_support::TempDir dir_;
  engine::LogCapture log_;
  engine::ScriptedInput input_;
  engine::World world_;
};

}  // namespace content_test
