// Registers the component types of the toolkit's modes folder: visual helpers, the shared
// settings and the player record, the title menu and the character selection.
#pragma once

void registerModesTypes();
