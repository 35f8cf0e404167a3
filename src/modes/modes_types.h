// Registers the component types of the toolkit's modes folder: the game setup and its survival
// waves, the objectives, visual helpers, the shared settings and the player record, the title
// menu and the character selection.
#pragma once

void registerModesTypes();
