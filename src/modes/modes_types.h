// Registers the component types of the toolkit's modes folder: the game setup and its survival
// waves, visual helpers, the shared settings and the player record.
#pragma once

void registerModesTypes();
