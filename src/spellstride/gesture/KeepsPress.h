// Marks a control whose presses are its own: a tap on it is not also a drawing, a steer or a
// cast, as the game's other input watchers would read any press.
#pragma once

#include "engine/core/component.h"

class KeepsPress : public engine::Component {
 public:
  static void reflect(engine::Fields<KeepsPress>& f);
};
