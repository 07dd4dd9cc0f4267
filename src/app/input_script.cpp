// Reading input scripts: one JSON array of events, each a frame and exactly one action.
#include "app/input_script.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <string_view>

namespace {

using nlohmann::json;
using Event = engine::ScriptedInput::Event;
using Kind = engine::ScriptedInput::Kind;

constexpr std::array<std::pair<std::string_view, engine::Key>, 6> kKeys = {{{"Space", engine::Key::Space},
                                                                          {"G", engine::Key::G},
                                                                          {"H", engine::Key::H},
                                                                          {"Escape", engine::Key::Escape},
                                                                          {"Enter", engine::Key::Enter},
                                                                          {"Backspace", engine::Key::Backspace}}};
constexpr std::array<std::string_view, 5> kActions = {"press", "move", "release", "key", "text"};

// The event of one entry; a message in `error` when it is not one.
std::optional<Event> readEvent(const json& entry, std::string& error) {
  if (!entry.is_object()) {
    error = "expected {\"frame\": N, <action>}";
    return std::nullopt;
  }
  const auto frame = entry.find("frame");
  if (frame == entry.end() || !frame->is_number_integer() || frame->get<std::int64_t>() < 1) {
    error = "\"frame\" must be a whole number from 1";
    return std::nullopt;
  }
  std::optional<std::string_view> action;
  for (const auto& [key, value] : entry.items()) {
    if (key == "frame") continue;
    const bool known = std::find(kActions.begin(), kActions.end(), key) != kActions.end();
    if (!known || action) {
      error = known ? "one action per event" : "unknown action \"" + key + "\" (press, move, release, key, text)";
      return std::nullopt;
    }
    action = *std::find(kActions.begin(), kActions.end(), key);
  }
  if (!action) {
    error = "no action (press, move, release, key, text)";
    return std::nullopt;
  }
  Event event;
  event.frame = frame->get<std::int64_t>();
  const json& value = entry.at(std::string(*action));
  if (*action == "press" || *action == "move") {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
      error = "\"" + std::string(*action) + "\" needs [x, y] in screen pixels";
      return std::nullopt;
    }
    event.kind = *action == "press" ? Kind::Press : Kind::Move;
    event.position = {value[0].get<float>(), value[1].get<float>()};
  } else if (*action == "release") {
    event.kind = Kind::Release;
  } else if (*action == "key") {
    const auto key = std::find_if(kKeys.begin(), kKeys.end(),
                                  [&](const auto& k) { return value.is_string() && value.get<std::string>() == k.first; });
    if (key == kKeys.end()) {
      error = "\"key\" must be Space, G, H, Escape, Enter or Backspace";
      return std::nullopt;
    }
    event.kind = Kind::KeyDown;
    event.key = key->second;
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

void InputScript::queueOn(engine::ScriptedInput& input) const {
  for (const Event& event : events) input.at(event.frame, event);
}

std::optional<InputScript> readInputScript(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "input script " + path + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  const json doc = json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) {
    error = "input script " + path + ": expected a JSON array of events";
    return std::nullopt;
  }
  InputScript script;
  for (std::size_t i = 0; i < doc.size(); ++i) {
    std::string why;
    auto event = readEvent(doc[i], why);
    if (!event) {
      error = "input script " + path + ": event " + std::to_string(i) + ": " + why;
      return std::nullopt;
    }
    script.lastFrame = std::max(script.lastFrame, event->frame);
    script.events.push_back(std::move(*event));
  }
  return script;
}
