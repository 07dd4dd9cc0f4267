// Names the player's component types for scene files.
#pragma once

void registerPlayerTypes();
