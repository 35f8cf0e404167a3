// Registers the component types of the toolkit's game setup, modes and shared settings.
#pragma once

void registerModesTypes();
