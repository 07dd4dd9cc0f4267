// A script of input events for the headless host, so a scene can be driven without a window:
//
//   [{"frame": 1, "press": [540, 900]}, {"frame": 2, "move": [600, 900]}, {"frame": 3, "release": true},
//    {"frame": 4, "key": "Space"}, {"frame": 5, "text": "Fire"}]
//
// Positions are screen pixels from the bottom left; frame 1 is the first frame the host runs.
#pragma once

#include "engine/input/input.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct InputScript {
  std::vector<engine::ScriptedInput::Event> events;  // each with its frame
  std::int64_t lastFrame = 0;

  // Queues every event on `input` at its frame.
  void queueOn(engine::ScriptedInput& input) const;
  // How long a run plays it when --frames does not say: to one frame after the last event, so
  // a press or release that waited a frame has taken effect too.
  long framesToPlay() const { return static_cast<long>(lastFrame) + 1; }
};

// nullopt, with a message naming the file and the event, when the script cannot be used.
std::optional<InputScript> readInputScript(const std::string& path, std::string& error);
// The script `--input` names into `script` (left empty without one); false, with the message
// in `error`, when it cannot be used.
bool readInputScriptOption(const std::string& path, std::optional<InputScript>& script, std::string& error);
