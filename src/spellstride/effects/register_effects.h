// Names the game's effect components for scene files.
#pragma once

void registerEffectsTypes();
