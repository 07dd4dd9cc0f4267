// When an enemy's attack will reach the runner if nothing stops it, read from the enemy's own
// data: its attack distance and detectors, the runner's speed, its attack clip's length and
// events, the flight of what it throws, the reach of its drain and of its flames. Only what
// the player is shown reads it (the time ring, the telegraphs); the rules never do.
#pragma once

#include <limits>
#include <optional>

class Enemy;

// Seconds of game time until the enemy's next hit lands; none when no hit is coming (the enemy
// or the runner dead, the runner not running towards it, nothing left to hit with). A flight
// is followed only as far as `horizon` seconds (and never past ten), which keeps a look that
// only cares about the last moments cheap.
std::optional<float> SecondsUntilHit(const Enemy& enemy, float horizon = std::numeric_limits<float>::infinity());
