// Registers the component types of the toolkit's modes folder.
#pragma once

void registerModesTypes();
