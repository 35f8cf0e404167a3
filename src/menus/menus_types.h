// Registers the components of the screens around the mission (menu, result screens, shop,
// sound manager, start-up consent and ad placements) with the type registry. It also registers
// the engine components their scenes are made of (UI, audio, render, service panels); every
// registration may run more than once. Call once at start-up, before any scene loads.
#pragma once

void registerMenuTypes();
