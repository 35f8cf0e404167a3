// Registers the toolkit's component types (weapons, bullets, beams, weapon list).
#pragma once

void registerToolkitTypes();
