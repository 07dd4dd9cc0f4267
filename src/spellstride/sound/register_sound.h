// Names the game's sound components for scene files.
#pragma once

void registerSoundTypes();
