// Reading input scripts: one JSON array of events, each a frame and exactly one action.
#include "app/input_script.h"

#include "app/host_options.h"
#include "engine/core/json_text.h"
#include "engine/storage/file_store.h"
#include "engine/storage/platform_error.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace {

using nlohmann::json;
using Event = engine::ScriptedInput::Event;
using Kind = engine::ScriptedInput::Kind;

constexpr std::array<std::string_view, 5> kActions = {"press", "move", "release", "key", "text"};
// Far off any screen, yet every such number is exact as a float.
constexpr double kMaxCoordinate = 1'000'000.0;

// Takes whole, non-negative JSON numbers: 3 passes, while 3.0, -1 and "3" are refused. The range
// is checked on the unsigned 64-bit value, before the cast, so a huge number can't wrap round into
// a valid frame.
std::optional<std::int64_t> frameOf(const json& value) {
  if (!value.is_number_unsigned()) return std::nullopt;
  const auto frame = value.get<std::uint64_t>();
  if (frame < 1 || frame > static_cast<std::uint64_t>(kMaxFrames)) return std::nullopt;
  return static_cast<std::int64_t>(frame);
}

std::optional<glm::vec2> positionOf(const json& value) {
  if (!value.is_array() || value.size() != 2) return std::nullopt;
  glm::vec2 position;
  for (int i = 0; i < 2; ++i) {
    if (!value[i].is_number()) return std::nullopt;
    const double v = value[i].get<double>();
    // Written as a negated <= so that a NaN, for which any such comparison is false, would be
    // refused too.
    if (!(std::abs(v) <= kMaxCoordinate)) return std::nullopt;
    position[i] = static_cast<float>(v);
  }
  return position;
}

// The event of one entry; a message in `error` when it is not one.
std::optional<Event> readEvent(const json& entry, std::string& error) {
  if (!entry.is_object()) {
    error = "expected {\"frame\": N, <action>}";
    return std::nullopt;
  }
  const auto frameField = entry.find("frame");
  // A missing frame and a bad one both end up as nullopt here; the message below tells them apart
  // by looking at frameField again.
  const auto frame = frameField == entry.end() ? std::nullopt : frameOf(*frameField);
  if (!frame) {
    error = "\"frame\" must be a whole number from 1 to " + std::to_string(kMaxFrames) + ", got " +
            (frameField == entry.end() ? "none" : engine::quoteJson(*frameField));
    return std::nullopt;
  }
  std::optional<std::string_view> action;
  // Finds the one key besides "frame". An unknown key is reported as unknown even when an action
  // was already found; a second known key, as in {"frame": 1, "press": [5, 5], "move": [6, 6]},
  // gives "one action per event".
  for (const auto& [key, value] : entry.items()) {
    if (key == "frame") continue;
    const bool known = std::find(kActions.begin(), kActions.end(), key) != kActions.end();
    if (!known || action) {
      error = known ? "one action per event"
                    : "unknown action " + engine::quoteJson(key) + " (press, move, release, key, text)";
      return std::nullopt;
    }
    // The view is taken from kActions, not from the loop's key, so it stays valid after the loop.
    action = *std::find(kActions.begin(), kActions.end(), key);
  }
  if (!action) {
    error = "no action (press, move, release, key, text)";
    return std::nullopt;
  }
  Event event;
  event.frame = *frame;
  const json& value = entry.at(std::string(*action));
  if (*action == "press" || *action == "move") {
    const auto position = positionOf(value);
    if (!position) {
      error = "\"" + std::string(*action) + "\" needs [x, y] in screen pixels, each from -1000000 to 1000000, got " +
              engine::quoteJson(value);
      return std::nullopt;
    }
    event.kind = *action == "press" ? Kind::Press : Kind::Move;
    event.position = *position;
  } else if (*action == "release") {
    // The value isn't looked at: JSON needs one after the key, and false releases just as true
    // does.
    event.kind = Kind::Release;
  } else if (*action == "key") {
    // A value that isn't a string and a name that keyNamed doesn't know end in the same message.
    const auto key = value.is_string() ? engine::keyNamed(value.get<std::string>()) : std::nullopt;
    if (!key) {
      error = "\"key\" must be Space, G, H, P, Escape, Enter or Backspace";
      return std::nullopt;
    }
    event.kind = Kind::KeyDown;
    event.key = *key;
  } else {
    if (!value.is_string()) {
      error = "\"text\" needs a string";
      return std::nullopt;
    }
    event.kind = Kind::Text;
    event.text = value.get<std::string>();
  }
  return event;
}

}  // namespace

// Events are queued in file order, which need not be frame order, since reading doesn't sort them;
// each carries its own frame.
void InputScript::queueOn(engine::ScriptedInput& input) const {
  for (const Event& event : events) input.at(event.frame, event);
}

// All or nothing: the first bad event drops the whole script. An empty array is valid and leaves
// lastFrame at 0, so framesToPlay() gives 1.
std::optional<InputScript> readInputScript(const std::string& path, std::string& error) {
  const auto fail = [&](const std::string& why) {
    error = "input script " + path + ": " + why;
    return std::nullopt;
  };
  std::string text;
  try {
    text = engine::readTextFile(path);
  } catch (const engine::PlatformError& e) {
    return fail(e.what());
  }
  std::string why;
  const auto doc = engine::parseJson(text, &why);
  if (!doc) return fail(why);
  if (!doc->is_array()) return fail("expected a JSON array of events, got " + engine::quoteJson(*doc));
  InputScript script;
  for (std::size_t i = 0; i < doc->size(); ++i) {
    auto event = readEvent((*doc)[i], why);
    // Events are counted from 0 in the message, so "event 2" is the third entry of the array.
    if (!event) return fail("event " + std::to_string(i) + ": " + why);
    // The maximum, not the last entry's frame: events at frames 9 and then 4 leave lastFrame at 9.
    script.lastFrame = std::max(script.lastFrame, event->frame);
    script.events.push_back(std::move(*event));
  }
  return script;
}

bool readInputScriptOption(const std::string& path, std::optional<InputScript>& script, std::string& error) {
  if (path.empty()) return true;
  // A failed read leaves `script` empty, just as having no --input does, so callers must go by the
  // returned bool to tell the two apart.
  script = readInputScript(path, error);
  return script.has_value();
}
