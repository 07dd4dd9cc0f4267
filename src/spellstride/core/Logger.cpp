/*
 * Each level builds its text through one shared helper, then passes it to the engine log at the
 * matching severity.
 */
#include "spellstride/core/Logger.h"

#include "engine/core/component.h"
#include "engine/core/log.h"

#include <string>

namespace {
// The view is copied into a string so that + can join it; no space follows the bracket.
std::string line(const engine::Component& script, std::string_view message) {
  return "[" + script.object().name + "]" + std::string(message);
}
}  // namespace

void Logger::LogInfo(const engine::Component& script, std::string_view message) {
  engine::log::info(line(script, message));
}

void Logger::LogWarnning(const engine::Component& script, std::string_view message) {
  engine::log::warning(line(script, message));
}

void Logger::LogError(const engine::Component& script, std::string_view message) {
  engine::log::error(line(script, message));
}
