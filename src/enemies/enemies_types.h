// Registers the component types of the enemies area: the enemy AI and its pieces, the top-down
// camera rigs.
#pragma once

void registerEnemyTypes();
