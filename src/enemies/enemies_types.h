// Registers the component types of the enemies area: the enemy AI and its pieces, ragdolls,
// destroyables and gore, the top-down camera rigs.
#pragma once

void registerEnemyTypes();
