// Log lines prefixed with the calling component's object name: "[Name]message".
#pragma once

#include <string_view>

namespace engine {
class Component;
}

class Logger {
 public:
  static void LogInfo(const engine::Component& script, std::string_view message);
  static void LogWarnning(const engine::Component& script, std::string_view message);
  static void LogError(const engine::Component& script, std::string_view message);
};
