// Names the enemy, projectile and encounter types for scene files.
#pragma once

void registerEnemyTypes();
