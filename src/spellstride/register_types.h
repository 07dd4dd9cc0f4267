// Registers every component and asset type of the game with the engine.
#pragma once

void registerGameTypes();
