// Names the casting, barrier, thrown-bolt and spell display types for scene files.
#pragma once

void registerCombatTypes();
