// Event types shared by scene components; nothing raises them yet.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"

class EventsHelper : public engine::Component {
 public:
  // A health value pair (current, maximum) for the controls that will show it.
  class HealthEvent {
   public:
    void AddListener(std::function<void(float, float)> listener) { listeners.push_back(std::move(listener)); }
    void Invoke(float current, float maximum) const {
      for (const auto& listener : listeners) listener(current, maximum);
    }

   private:
    std::vector<std::function<void(float, float)>> listeners;
  };
};
