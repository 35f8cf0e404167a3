// Registers the component types of the toolkit's modes folder: visual helpers, the shared
// settings and the player record.
#pragma once

void registerModesTypes();
