// Registers every component type of the engine and the game with the type registry.
#pragma once

namespace rf::app {

void registerAllTypes();

}  // namespace rf::app
