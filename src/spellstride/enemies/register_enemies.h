// Names the spell, projectile, barrier, enemy and encounter types for scene and asset files.
#pragma once

void registerCombatAndEnemyTypes();
