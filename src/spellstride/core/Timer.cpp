/*
 * Stamps the game clock on each update and compares that stamp with the current time when asked.
 */
#include "spellstride/core/Timer.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"

#include <cmath>

namespace OstrelExtensions {

void Timer::onUpdate() { time = world().clock().timeSinceStart(); }

// Strictly more: a gap equal to delay is not ready.
bool Timer::IsReady() const { return std::fabs(world().clock().timeSinceStart() - time) > delay; }

void Timer::reflect(engine::Fields<Timer>& f) {
  f.field("time", &Timer::time);
  f.field("delay", &Timer::delay);
}

}  // namespace OstrelExtensions
