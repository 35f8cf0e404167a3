// Registers the component types of the toolkit: weapons and bullets, the top-down character,
// pickups.
#pragma once

void registerToolkitTypes();
