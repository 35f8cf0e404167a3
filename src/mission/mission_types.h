// Registers the mission's components (GameManager, Helicopter, FloorManager, LevelMaker,
// DamageFlash) with the type registry, and the UI and animation types their fields refer to
// (registering a type twice is harmless). The application calls it once, with the other areas'
// registrations, before any scene data is read.
#pragma once

void registerMissionTypes();
