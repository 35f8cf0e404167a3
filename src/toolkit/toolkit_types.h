// Registers the toolkit's component types (weapons, bullets, beams, weapon list, the top-down
// character).
#pragma once

void registerToolkitTypes();
