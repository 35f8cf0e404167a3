// Registers the enemy area's component types with the type registry.
#pragma once

void registerEnemyTypes();
